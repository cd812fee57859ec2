#pragma once
// What the data catalogue needs from the account. The account registers itself with
// DataManager::SetAccount; until then the catalogue keeps a plain stored account of its own.
#include <optional>
#include <string>
#include <vector>

#include "persistence/account_data_to_save.h"

namespace sc {

class AccountLink {
public:
    virtual ~AccountLink() = default;
    // The stored record, or nothing for a fresh account (first start or unreadable file).
    virtual void Init(const std::optional<AccountDataToSave>& data) = 0;
    virtual AccountDataToSave ToSave() const = 0;
    virtual int LocationId() const = 0;
    virtual int LevelAt(int locationId) const = 0;
    virtual std::vector<int> LevelToUnclockIngredient() const = 0;
    virtual void SetLastUnlockedIngredient(const std::string& name) = 0;
};

// The account as a stored record only: what the catalogue holds and forwards while no game
// account is attached (tools, tests, start-up before the account exists).
class StoredAccountLink : public AccountLink {
public:
    static AccountDataToSave FreshAccount();

    void Init(const std::optional<AccountDataToSave>& data) override { _data = data ? *data : FreshAccount(); }
    AccountDataToSave ToSave() const override { return _data; }
    int LocationId() const override { return _data.location; }
    int LevelAt(int locationId) const override;
    std::vector<int> LevelToUnclockIngredient() const override;
    void SetLastUnlockedIngredient(const std::string& name) override { _lastUnlockedIngredient = name; }

    const std::string& LastUnlockedIngredient() const { return _lastUnlockedIngredient; }
    AccountDataToSave& Data() { return _data; }

private:
    AccountDataToSave _data = FreshAccount();
    std::string _lastUnlockedIngredient;
};

}  // namespace sc
