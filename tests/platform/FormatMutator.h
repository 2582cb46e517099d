// FormatMutator: seeded, repeatable damage to a valid text file (a map, a layout), the way
// a half-written download, a hand edit or a bad tool export would damage it. The same seed
// always gives the same damaged text, so a failing case is replayed from its seed alone.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace enginetest {

class FormatMutator {
public:
    // `fragments` are snippets of the format (tags, attributes, values) to splice in.
    FormatMutator(uint32_t seed, std::vector<std::string> fragments)
        : m_random(seed), m_fragments(std::move(fragments)) {}

    // One to three damages applied to a copy of `text`; `what` names them for the log.
    std::string mutate(const std::string& text, std::string& what) {
        std::string out = text;
        int count = 1 + pick(3);
        for (int i = 0; i < count && !out.empty(); ++i) {
            switch (pick(7)) {
                case 0:
                    flipByte(out, what);
                    break;
                case 1:
                    truncate(out, what);
                    break;
                case 2:
                    insertFragment(out, what);
                    break;
                case 3:
                    replaceNumber(out, what);
                    break;
                case 4:
                    dropAttribute(out, what);
                    break;
                case 5:
                    duplicateSpan(out, what);
                    break;
                default:
                    replaceNumber(out, what);
                    break;  // numbers drive sizes: hit them more
            }
        }
        return out;
    }

private:
    int pick(int n) { return int(m_random() % uint32_t(n)); }
    size_t position(const std::string& s) { return s.empty() ? 0 : size_t(m_random() % s.size()); }

    void flipByte(std::string& s, std::string& what) {
        size_t at = position(s);
        s[at] = char(uint8_t(s[at]) ^ uint8_t(1u << pick(8)));
        what += "flip@" + std::to_string(at) + " ";
    }
    void truncate(std::string& s, std::string& what) {
        size_t at = position(s);
        s.resize(at);
        what += "cut@" + std::to_string(at) + " ";
    }
    void insertFragment(std::string& s, std::string& what) {
        size_t at = position(s);
        const std::string& f = m_fragments[size_t(pick(int(m_fragments.size())))];
        s.insert(at, f);
        what += "insert@" + std::to_string(at) + " ";
    }
    // A number in the text becomes one that sizes, counts and gids must survive.
    void replaceNumber(std::string& s, std::string& what) {
        static const char* kNumbers[] = {
            "0",           "-1",        "-87",        "2147483647", "-2147483648", "4294967295", "4294967296",
            "99999999999", "1e38",      "1e309",      "-1e309",     "nan",         "inf",        "0.5",
            "65536",       "268435455", "3221225573", "-0",         "1e-45",       "4194305"};
        std::vector<size_t> starts;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::isdigit(static_cast<unsigned char>(s[i])) &&
                (i == 0 || !std::isdigit(static_cast<unsigned char>(s[i - 1]))))
                starts.push_back(i);
        if (starts.empty()) return;
        size_t at = starts[size_t(pick(int(starts.size())))];
        size_t end = at;
        while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == '.')) ++end;
        const char* number = kNumbers[pick(int(sizeof kNumbers / sizeof kNumbers[0]))];
        s.replace(at, end - at, number);
        what += "number@" + std::to_string(at) + "=" + number + " ";
    }
    // Removes one `key="value"` (XML) or `"key": value` (JSON) pair.
    void dropAttribute(std::string& s, std::string& what) {
        std::vector<size_t> quotes;
        for (size_t i = 0; i + 1 < s.size(); ++i)
            if ((s[i] == '=' || s[i] == ':') && (s[i + 1] == '"' || s[i + 1] == ' ')) quotes.push_back(i);
        if (quotes.empty()) return;
        size_t sep = quotes[size_t(pick(int(quotes.size())))];
        size_t begin = sep;
        while (begin > 0 && s[begin - 1] != ' ' && s[begin - 1] != '{' && s[begin - 1] != ',') --begin;
        size_t end = sep + 1;
        while (end < s.size() && s[end] == ' ') ++end;
        if (end < s.size() && s[end] == '"') {
            size_t close = s.find('"', end + 1);
            end = close == std::string::npos ? s.size() : close + 1;
        } else {
            while (end < s.size() && s[end] != ',' && s[end] != '}' && s[end] != '\n') ++end;
        }
        if (end < s.size() && s[end] == ',') ++end;
        s.erase(begin, end - begin);
        what += "drop@" + std::to_string(begin) + " ";
    }
    void duplicateSpan(std::string& s, std::string& what) {
        size_t at = position(s);
        size_t length = std::min(s.size() - at, size_t(1 + pick(200)));
        s.insert(at, s.substr(at, length));
        what += "dup@" + std::to_string(at) + " ";
    }

    std::mt19937 m_random;
    std::vector<std::string> m_fragments;
};

}  // namespace enginetest
