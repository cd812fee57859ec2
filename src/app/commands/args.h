#pragma once
// A small command-line reader: "--name value" options, "--flag" switches and positionals.
// Every command declares what it accepts, so a typo is an error rather than ignored.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace sc {

class ArgsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Args {
public:
    // valueOptions take a value ("--seed 3" or "--seed=3"), flags take none; "-h" is --help.
    // Options given more than once keep every value (see All). Throws ArgsError on an unknown
    // option, a single-dash word among them ("-x"; a negative number is a positional).
    Args(const std::vector<std::string>& argv, const std::set<std::string>& valueOptions,
         const std::set<std::string>& flags);

    bool Has(const std::string& name) const;
    std::optional<std::string> Get(const std::string& name) const;
    std::string Get(const std::string& name, const std::string& fallback) const;
    std::vector<std::string> All(const std::string& name) const;
    // Parsed numbers; throw ArgsError naming the option when the text is not a number or is
    // outside [min, max].
    long long GetInt(const std::string& name, long long fallback, long long min, long long max) const;
    double GetReal(const std::string& name, double fallback, double min, double max) const;
    const std::vector<std::string>& Positional() const { return _positional; }

    // Options every command accepts.
    static const std::set<std::string>& CommonValueOptions();
    static const std::set<std::string>& CommonFlags();

private:
    std::map<std::string, std::vector<std::string>> _values;
    std::set<std::string> _flags;
    std::vector<std::string> _positional;
};

// Parses a whole number; nullopt when the text is not one (no trailing junk, no overflow).
std::optional<long long> ParseInt(const std::string& text);
std::optional<double> ParseReal(const std::string& text);

}  // namespace sc
