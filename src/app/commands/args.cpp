/*
 * Sorts a command's words into option values, flags and positionals in one pass, then answers
 * typed queries on the result. The constructor rejects unknown names, but numbers are stored as
 * text and checked only when GetInt or GetReal asks for them. A bad number in an option that is
 * never queried therefore goes unnoticed.
 */
#include "app/commands/args.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace sc {

std::optional<long long> ParseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so a leftover value would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // "12x" stops with end at the x and "abc" with end at the start; both are refused. Leading
    // spaces pass, since strtoll skips them.
    if (errno != 0 || end == text.c_str() || *end != '\0') return std::nullopt;
    return v;
}

std::optional<double> ParseReal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod reads "inf" and "nan" without an error, so the finite test has to turn them away.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

const std::set<std::string>& Args::CommonValueOptions() {
    static const std::set<std::string> s{"data-dir", "seed", "lang"};
    return s;
}

const std::set<std::string>& Args::CommonFlags() {
    static const std::set<std::string> s{"headless", "help"};
    return s;
}

Args::Args(const std::vector<std::string>& argv, const std::set<std::string>& valueOptions,
           const std::set<std::string>& flags) {
    auto takesValue = [&](const std::string& n) {
        return valueOptions.count(n) || CommonValueOptions().count(n);
    };
    auto isFlag = [&](const std::string& n) { return flags.count(n) || CommonFlags().count(n); };
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        // A bare "--" is too short for this branch and ends below as an unknown option; a lone "-"
        // is kept as a positional.
        if (a.size() > 2 && a.rfind("--", 0) == 0) {
            std::string name = a.substr(2);
            std::optional<std::string> inlineValue;
            // The split is at the first '=', so "--out=a=b" gives the value "a=b", and "--out="
            // gives an empty value rather than a missing one.
            if (auto eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
            if (takesValue(name)) {
                if (inlineValue) {
                    _values[name].push_back(*inlineValue);
                } else {
                    if (i + 1 >= argv.size()) throw ArgsError("option --" + name + " needs a value");
                    // The next word is taken whatever it looks like, which lets "--seed -3" work;
                    // the increment keeps it from being read again as a word of its own.
                    _values[name].push_back(argv[++i]);
                }
            } else if (isFlag(name)) {
                if (inlineValue) throw ArgsError("option --" + name + " takes no value");
                _flags.insert(name);
            } else {
                throw ArgsError("unknown option --" + name);
            }
        } else if (a == "-h") {
            _flags.insert("help");
        } else if (a.size() > 1 && a[0] == '-' && !ParseReal(a)) {
            // Options are spelt with two dashes; a word like -x is a mistyped one, not a name.
            throw ArgsError("unknown option " + a);
        } else {
            _positional.push_back(a);
        }
    }
}

bool Args::Has(const std::string& name) const { return _flags.count(name) || _values.count(name); }

std::optional<std::string> Args::Get(const std::string& name) const {
    auto it = _values.find(name);
    if (it == _values.end() || it->second.empty()) return std::nullopt;
    // The last one given wins: "--seed 3 --seed 5" yields "5".
    return it->second.back();
}

std::string Args::Get(const std::string& name, const std::string& fallback) const {
    auto v = Get(name);
    return v ? *v : fallback;
}

std::vector<std::string> Args::All(const std::string& name) const {
    auto it = _values.find(name);
    return it == _values.end() ? std::vector<std::string>{} : it->second;
}

long long Args::GetInt(const std::string& name, long long fallback, long long min, long long max) const {
    auto v = Get(name);
    // The fallback is not checked against the range, so a caller can pass -1 with a range of 0 to
    // 7 to tell "not given" apart.
    if (!v) return fallback;
    auto n = ParseInt(*v);
    if (!n || *n < min || *n > max)
        throw ArgsError("option --" + name + " takes a whole number from " + std::to_string(min) +
                        " to " + std::to_string(max) + ", not '" + *v + "'");
    return *n;
}

double Args::GetReal(const std::string& name, double fallback, double min, double max) const {
    auto v = Get(name);
    if (!v) return fallback;
    auto n = ParseReal(*v);
    // Both comparisons would be false for a nan and let it through; ParseReal has already refused
    // it.
    if (!n || *n < min || *n > max)
        throw ArgsError("option --" + name + " takes a number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", not '" + *v + "'");
    return *n;
}

}  // namespace sc
