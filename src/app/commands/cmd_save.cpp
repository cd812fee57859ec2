// stackchef save dump FILE [--json]: a save file decoded for people.
#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/commands/args.h"
#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "persistence/nrbf/nrbf_json.h"
#include "persistence/save_codec.h"
#include "persistence/save_manager.h"

namespace sc {
namespace {

using Json = nlohmann::ordered_json;

// Which of the game's records the stream is, or "" with the reasons in why.
std::string RecordKind(const nrbf::Document& doc, std::string& why) {
    // The kinds are tried one after another and the first that decodes wins. Each failure adds its
    // reason to why, so a quest file returns "quests" with the account's reason left in why. The
    // text is therefore only meaningful when the result is empty.
    std::string reason;
    if (SaveCodec<AccountDataToSave>::Decode(doc, &reason)) return "account";
    why = "account: " + reason;
    if (SaveCodec<QuestMetaData>::Decode(doc, &reason)) return "quests";
    why += "; quests: " + reason;
    if (SaveCodec<GlobalSettingsToSave>::Decode(doc, &reason)) return "settings";
    why += "; settings: " + reason;
    if (SaveCodec<IntSet>::Decode(doc, &reason)) return "id set";
    why += "; id set: " + reason;
    if (SaveCodec<AchievementDictionary>::Decode(doc, &reason)) return "achievements";
    why += "; achievements: " + reason;
    return "";
}

// The -1 keeps the value on one line. The replace handler swaps bytes that are not valid UTF-8 for
// a replacement character, where the default would throw in the middle of the dump.
std::string Scalar(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

// An empty array counts as simple. Only the direct entries are looked at, so an array within the
// array does not make it complex.
bool IsSimpleArray(const Json& items) {
    for (const auto& e : items)
        if (e.is_object()) return false;
    return true;
}

// An indented text view of the JSON dump.
void Text(std::ostream& out, const Json& node, int indent) {
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    if (!node.is_object()) {
        out << Scalar(node) << "\n";
        return;
    }
    // A reference prints only the object's number and is not followed. Shared objects are thus
    // shown once, and objects that point at each other cannot recurse without end.
    if (node.contains("$ref")) {
        out << "(object #" << Scalar(node["$ref"]) << ", shown above)\n";
        return;
    }
    if (node.contains("record")) {
        out << node["record"].get<std::string>();
        if (node.contains("library")) out << "  [" << node["library"].get<std::string>() << "]";
        out << "  #" << Scalar(node["id"]) << "\n";
        for (const auto& [name, m] : node["members"].items()) {
            // Objects name their own record; only plain values need the member's type.
            out << pad << "  " << name;
            if (!m["value"].is_object()) out << " (" << m["type"].get<std::string>() << ")";
            out << ": ";
            // Each nesting goes in by two levels of two spaces: members of the root start at
            // column 2, and those of a record inside it at column 6.
            Text(out, m["value"], indent + 2);
        }
        return;
    }
    if (node.contains("array")) {
        const Json& items = node["items"];
        out << "array of " << node["array"].get<std::string>() << " #" << Scalar(node["id"]) << ", " << items.size()
            << " entries";
        // Plain values stay together on the heading's line, while an array with any object in it
        // gets one indexed entry after another.
        if (IsSimpleArray(items)) {
            out << ": " << Scalar(items) << "\n";
            return;
        }
        out << "\n";
        for (size_t i = 0; i < items.size(); ++i) {
            out << pad << "  [" << i << "] ";
            Text(out, items[i], indent + 2);
        }
        return;
    }
    // An object with none of the known keys falls through to here and is shown as one line of
    // JSON.
    out << Scalar(node) << "\n";
}

}  // namespace

int RunSaveCommand(const CommandArgs& argv) {
    try {
        Args args(argv, {}, {"json"});
        ApplyCommonOptions(args);
        const auto& pos = args.Positional();
        // The emptiness test has to come first, as pos[0] does not exist without arguments. The
        // count is checked separately, so a missing FILE gets a message of its own.
        if (pos.empty() || pos[0] != "dump") return UsageError("save", "usage: stackchef save dump FILE [--json]");
        if (pos.size() != 2) return UsageError("save", "dump needs exactly one FILE");
        const std::string& file = pos[1];

        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!SaveManager::ReadFile(file, bytes, error)) {
            std::fprintf(stderr, "stackchef save: %s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
        nrbf::ReadResult result = nrbf::Read(bytes);
        if (!result.document) {
            std::fprintf(stderr, "stackchef save: %s: not a readable save file: %s\n", file.c_str(),
                         result.error.c_str());
            return 1;
        }
        std::string why;
        // An unknown kind is not a failure: the stream could be read, so it is still dumped, with
        // the reasons, and the command returns 0.
        const std::string kind = RecordKind(*result.document, why);
        Json j;
        j["file"] = file;
        j["kind"] = kind.empty() ? Json("unknown") : Json(kind);
        if (kind.empty()) j["mismatch"] = why;
        // Only the libraries and the root are taken over from the dump. The ordered JSON type
        // keeps keys as inserted, so file and kind come first, and the mismatch, if there is one,
        // precedes the contents.
        Json dump = nrbf::ToJson(*result.document);
        j["libraries"] = dump["libraries"];
        j["root"] = dump["root"];
        if (args.Has("json")) {
            std::cout << j.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
        } else {
            // The text is gathered in memory and written in one go, so an exception while it is
            // being built leaves no half dump on standard output.
            std::ostringstream out;
            out << file << ": " << (kind.empty() ? "not one of the game's records (" + why + ")" : kind) << "\n";
            Text(out, j["root"], 0);
            std::cout << out.str();
        }
        return 0;
    } catch (const ArgsError& e) {
        return UsageError("save", e.what());
    }
}

}  // namespace sc
