// JSON read with a depth limit, positions in every error, and out-of-range numbers left out.
#include "engine/files/JsonText.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

struct Position {
    int line = 1;
    int column = 1;
};

// One pass over the text as the parser will see it (strings, comments, numbers), without building
// anything: it finds nesting that is too deep and numbers that overflow a double. Such a number
// is replaced in `text` by a null padded with spaces, so later positions stay where they were.
class Scan {
  public:
    Scan(std::string& text, bool allowComments, JsonText& out)
        : _text(text), _comments(allowComments), _out(out) {}

    // False when the text must be refused (too deep); `_out.error` says where.
    bool Run() {
        int depth = 0;
        while (_i < _text.size()) {
            const char c = _text[_i];
            if (c == '"') {
                const size_t start = _i;
                SkipString();
                _lastString = std::string_view(_text).substr(start, _i - start);
                continue;
            }
            if (_comments && c == '/' && _i + 1 < _text.size() &&
                (_text[_i + 1] == '/' || _text[_i + 1] == '*')) {
                SkipComment();
                continue;
            }
            if (c == '[' || c == '{') {
                if (++depth > JsonText::MAX_DEPTH) {
                    _out.error = fmt::format("line {}, column {}: nested deeper than {} levels",
                                             _at.line, _at.column, JsonText::MAX_DEPTH);
                    return false;
                }
            } else if (c == ']' || c == '}') {
                --depth;
            } else if (c == ':') {
                _key = _lastString;
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                Number();
                continue;
            }
            Step();
        }
        return true;
    }

  private:
    void Step() {
        if (_text[_i] == '\n') {
            ++_at.line;
            _at.column = 1;
        } else {
            ++_at.column;  // in bytes, as the parser counts them
        }
        ++_i;
    }

    void SkipString() {
        Step();
        while (_i < _text.size() && _text[_i] != '"') {
            if (_text[_i] == '\\' && _i + 1 < _text.size()) Step();
            if (_text[_i] == '\n') return;  // the parser reports it
            Step();
        }
        if (_i < _text.size()) Step();
    }

    void SkipComment() {
        const bool line = _text[_i + 1] == '/';
        Step();
        Step();
        while (_i < _text.size()) {
            if (line && _text[_i] == '\n') return;
            if (!line && _text[_i] == '*' && _i + 1 < _text.size() && _text[_i + 1] == '/') {
                Step();
                Step();
                return;
            }
            Step();
        }
    }

    void Number() {
        const size_t start = _i;
        const Position at = _at;
        while (_i < _text.size() &&
               std::string_view("+-.eE0123456789").find(_text[_i]) != std::string_view::npos) {
            Step();
        }
        const std::string token = _text.substr(start, _i - start);
        char* end = nullptr;
        const double v = std::strtod(token.c_str(), &end);
        // A malformed token is the parser's to report; only a well-formed overflow is ours.
        if (end != token.c_str() + token.size() || std::isfinite(v)) return;
        _out.notes.push_back(
            fmt::format("line {}, column {}: {}{} is too large a number; the value is left out",
                        at.line, at.column, _key.empty() ? "" : fmt::format("{} = ", _key),
                        token.size() > 40 ? token.substr(0, 40) + "..." : token));
        // At least five characters (the shortest overflow is like 2e308), so "null" fits.
        _text.replace(start, token.size(), "null" + std::string(token.size() - 4, ' '));
    }

    std::string& _text;
    bool _comments;
    JsonText& _out;
    size_t _i = 0;
    Position _at;
    std::string_view _lastString;
    std::string _key;
};

// nlohmann's messages read "[json.exception.parse_error.101] parse error at line 2, column 5:
// syntax error while parsing value - ..."; the tag in brackets says nothing to a reader.
std::string Describe(const nlohmann::json::exception& e) {
    std::string what = e.what();
    const size_t bracket = what.find("] ");
    if (what.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos)
        what.erase(0, bracket + 2);
    const std::string lead = "parse error at ";
    if (what.rfind(lead, 0) == 0) what.erase(0, lead.size());
    return what;
}

}  // namespace

JsonText JsonText::Parse(std::string_view text, bool allowComments) {
    JsonText result;
    std::string copy(text);
    if (!Scan(copy, allowComments, result).Run()) {
        result.value = nlohmann::json::value_t::discarded;
        return result;
    }
    try {
        result.value = nlohmann::json::parse(copy, nullptr, true, allowComments);
    } catch (const nlohmann::json::exception& e) {
        result.error = Describe(e);
        result.value = nlohmann::json::value_t::discarded;
    }
    return result;
}

std::string JsonText::Excerpt(const nlohmann::json& value, size_t most) {
    // Depth is bounded by Parse, so printing is safe; only the length needs cutting.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > most) {
        text.resize(most);
        text += "...";
    }
    return text;
}

}  // namespace engine
