/*
 * Parses JSON text under a nesting limit, turns failures into a message with line and column, and
 * renders values as short text for messages. The parsing functions share ParseLimited, which feeds
 * nlohmann's SAX events into LimitedDomParser, then reads the parser's flags to choose between the
 * value and an error text. Positions are worked out from the source text only after a failure, so
 * successful parses don't pay for them. ReadJsonFile puts ReadFile in front of the same path, and
 * both DescribeJson overloads share Describe.
 */
#include "engine/Json.hpp"

#include <utility>
#include <vector>

namespace engine {
namespace {

/// Builds the value like the plain parser, but keeps where the first problem is instead of
/// throwing, and stops as soon as arrays and objects nest deeper than the limit.
template <class J>
struct LimitedDomParser : nlohmann::detail::json_sax_dom_parser<J> {
    using Base = nlohmann::detail::json_sax_dom_parser<J>;
    // Passing false tells the base class not to throw, so errors arrive through parse_error and a
    // false return.
    LimitedDomParser(J& result, int maxDepth) : Base(result, false), maxDepth(maxDepth) {}

    int maxDepth;
    int depth = 0;
    bool tooDeep = false;
    bool failed = false;
    std::size_t byte = 0;
    std::size_t tokenLength = 0;
    bool numberOverflow = false;
    std::string what;

    bool start_object(std::size_t len) {
        // Counting comes before the base call, so a bracket that is too deep never creates a node.
        // With maxDepth 2, the third bracket of "[[[" makes depth 3, sets tooDeep and returns
        // false, which stops the parse.
        if (++depth > maxDepth) return tooDeep = true, false;
        return Base::start_object(len);
    }
    bool start_array(std::size_t len) {
        if (++depth > maxDepth) return tooDeep = true, false;
        return Base::start_array(len);
    }
    bool end_object() {
        --depth;
        return Base::end_object();
    }
    bool end_array() {
        --depth;
        return Base::end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
        // The first error wins; a later report must not overwrite its position or text.
        if (failed) return false;
        failed = true;
        byte = position;
        tokenLength = token.size();
        // 406 is nlohmann's id for a number too large to represent; ParseLimited uses the flag to
        // move the position and extend the message.
        numberOverflow = ex.id == 406;
        what = ex.what();
        return false;
    }
};

std::pair<int, int> LineColumn(std::string_view text, std::size_t byte) {
    int line = 1, col = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return {line, col};
}

/// The 1-based byte of the bracket that first goes deeper than `maxDepth` (outside strings).
std::size_t TooDeepAt(std::string_view text, int maxDepth) {
    // The text is scanned again because the start_object and start_array events carry no position.
    // With maxDepth 1, "[[" returns 2.
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // An escaped character is skipped whole, so \" does not end the string and brackets
            // after it still count as text.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

template <class J>
std::optional<J> ParseLimited(std::string_view text, std::string* why, int maxDepth) {
    J result;
    LimitedDomParser<J> sax(result, maxDepth);
    bool ok = false;
    try {
        // This is false both for a syntax error and when a handler stopped the parse; the flags in
        // sax tell the two apart.
        ok = J::sax_parse(text.begin(), text.end(), &sax);
    } catch (const nlohmann::json::exception& e) {
        // The parser reports through parse_error; this only keeps a surprise from escaping.
        if (!sax.failed) {
            sax.failed = true;
            sax.what = e.what();
        }
    } catch (const std::exception& e) {
        sax.failed = true;
        sax.what = e.what();
    }
    if (ok && !sax.failed && !sax.tooDeep) return result;
    if (!why) return std::nullopt;
    // Stopping for depth produces no parse_error call, so there is no recorded byte or text to use
    // here.
    if (sax.tooDeep && !sax.failed) {
        auto [line, col] = LineColumn(text, TooDeepAt(text, maxDepth));
        *why = "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(col) +
               ": arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    // The library's own position is removed because the message gets one computed below, which may
    // differ for overflowing numbers.
    std::string what = sax.what;
    // Drop nlohmann's "[json.exception.x.n] " and its own "parse error at line L, column C: ".
    if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
    if (what.rfind("parse error", 0) == 0)
        if (auto pos = what.find(": "); pos != std::string::npos) what = what.substr(pos + 2);
    // For "[1e999]" the error is reported at byte 6 with a token of length 5, so the position
    // becomes 6 - 5 + 1 = 2, where the number starts.
    std::size_t byte = sax.byte;
    // Point at the start of an overflowing number rather than at its last digit.
    if (sax.numberOverflow && sax.tokenLength > 0 && byte >= sax.tokenLength)
        byte = byte - sax.tokenLength + 1;
    auto [line, col] = LineColumn(text, byte);
    if (sax.numberOverflow) what += " (numbers must be finite)";
    *why = "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + what;
    return std::nullopt;
}

template <class J>
std::string Describe(const J& value, std::size_t maxChars) {
    // The replace handler substitutes invalid UTF-8; the default one would throw while a message
    // is being built.
    const auto scalar = [](const J& v) { return v.dump(-1, ' ', false, J::error_handler_t::replace); };
    std::string out;
    if (!value.is_structured()) {
        out = scalar(value);
    } else {
        // Depth-first with an explicit stack, stopping once the text is long enough.
        struct Frame {
            const J* node;
            typename J::const_iterator it;
            bool first;
        };
        std::vector<Frame> stack;
        const auto open = [&](const J& v) {
            out += v.is_object() ? '{' : '[';
            stack.push_back({&v, v.cbegin(), true});
        };
        open(value);
        // The test is <= so that the text must pass maxChars before the walk stops; a value that
        // fits exactly is finished and not marked as cut.
        while (!stack.empty() && out.size() <= maxChars) {
            Frame& f = stack.back();
            if (f.it == f.node->cend()) {
                out += f.node->is_object() ? '}' : ']';
                stack.pop_back();
                continue;
            }
            if (!f.first) out += ',';
            f.first = false;
            const bool isObject = f.node->is_object();
            // Wrapping the key in a J before dumping gives it the same quoting and escaping as
            // string values.
            std::string key = isObject ? scalar(J(f.it.key())) + ":" : std::string();
            const J& child = *f.it;
            // The iterator must advance before open(), whose push_back may reallocate the stack
            // and leave `f` dangling.
            ++f.it;
            out += key;
            if (child.is_structured())
                open(child);  // invalidates `f`
            else
                out += scalar(child);
        }
    }
    // The dots count towards the limit: with maxChars 10, a longer text keeps 7 bytes plus "...".
    // Below 3 the result is just the dots.
    if (out.size() > maxChars) out = out.substr(0, maxChars >= 3 ? maxChars - 3 : 0) + "...";
    return out;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* why, int maxDepth) {
    return ParseLimited<Json>(text, why, maxDepth);
}

std::optional<nlohmann::json> ParsePlainJson(std::string_view text, std::string* why, int maxDepth) {
    return ParseLimited<nlohmann::json>(text, why, maxDepth);
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::string* why, std::size_t maxBytes,
                                 ReadStatus* status) {
    std::string text;
    ReadStatus read = ReadFile(path, text, why, maxBytes);
    // Status is set on failure too, so a caller can tell an unreadable file from malformed
    // content: the latter returns nullopt with status Ok.
    if (status) *status = read;
    if (read != ReadStatus::Ok) return std::nullopt;
    return ParseJson(text, why);
}

std::string DescribeJson(const Json& value, std::size_t maxChars) {
    return Describe(value, maxChars);
}

std::string DescribeJson(const nlohmann::json& value, std::size_t maxChars) {
    return Describe(value, maxChars);
}

}  // namespace engine
