/*
 * Builds JSON text by adding to the end of the caller's string and leaving what is already there.
 * AppendString walks the bytes once, escaping ASCII where needed and checking longer UTF-8
 * sequences before copying them. AppendNumber has to_chars find the shortest digits, then places
 * the decimal point itself, and AppendInt writes whole numbers as they are. None of them adds
 * separators, so commas and braces are up to the caller.
 */
#include "core/JsonText.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine::jsontext {

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // Unsigned bytes, since with a signed char the values from 0x80 up would compare as negative.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += kHex[c >> 4];
                        out += kHex[c & 15];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++p;
            continue;
        }
        // The length of the sequence this byte starts, and the range its second byte must be in
        // (no overlong forms, no surrogates, nothing past U+10FFFF).
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        }
        int valid = 0;  // bytes of the sequence that are right
        // Length stays 0 for a byte that can start no sequence: a stray 0x80 to 0xBF, or 0xC0,
        // 0xC1 and 0xF5 up.
        if (length > 0) {
            valid = 1;
            if (end - p > 1 && p[1] >= low && p[1] <= high) {
                valid = 2;
                while (valid < length && end - p > valid && p[valid] >= 0x80 && p[valid] <= 0xBF) ++valid;
            }
        }
        if (length > 0 && valid == length) {
            out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
        } else {
            // One U+FFFD for the bytes read of a broken sequence (at least the first).
            out += "\xEF\xBF\xBD";
        }
        // Only the bytes that fitted are skipped: E2 82 followed by 'A' gives one U+FFFD and the
        // 'A' is read next, while E0 80 80 gives three.
        p += valid > 0 ? valid : 1;
    }
    out += '"';
}

void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0) {
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    // The shortest digits that read back as `value`, and where the decimal point goes.
    char sci[40];
    // 1500 comes out as 1.5e+03: digits "15" and exponent 3, so point becomes 4.
    auto [sciEnd, ec] = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    if (ec != std::errc()) {
        out += "null";
        return;
    }
    const char* p = sci;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    char digits[24];
    int count = 0;
    for (; p < sciEnd && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    const int exponent = std::atoi(p + 1);  // value = d.ddd * 10^exponent
    const int point = exponent + 1;         // digits before the decimal point
    // With digits "15" and point 4 this gives 1500.0. The limit of 15 makes 1e14 the last power of
    // ten written out; 1e15 takes the last branch.
    if (count <= point && point <= 15) {
        // A whole number: its digits, zeros up to the point, then ".0".
        out.append(digits, static_cast<std::size_t>(count));
        out.append(static_cast<std::size_t>(point - count), '0');
        out += ".0";
    } else if (0 < point && point <= 15) {
        // Some digits lie past the point: 12.5 has digits "125" and point 2.
        out.append(digits, static_cast<std::size_t>(point));
        out += '.';
        out.append(digits + point, static_cast<std::size_t>(count - point));
    } else if (-4 < point && point <= 0) {
        // 0.00015 has digits "15" and point -3, so three zeros go in between; 0.00001 has point -4
        // and gets an exponent.
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out.append(digits, static_cast<std::size_t>(count));
    } else {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        const int e = point - 1;
        out += e < 0 ? "e-" : "e+";
        const int magnitude = e < 0 ? -e : e;
        // The exponent has at least two digits: 1.5e-7 is written 1.5e-07.
        if (magnitude < 10) out += '0';
        char exp[8];
        auto [expEnd, expEc] = std::to_chars(exp, exp + sizeof exp, magnitude);
        (void)expEc;
        out.append(exp, static_cast<std::size_t>(expEnd - exp));
    }
}

void AppendInt(std::string& out, long long value) {
    // The longest value, the lowest 64-bit one, takes 20 characters with its sign, so the
    // conversion cannot run out of room and its error code is ignored.
    char text[24];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    (void)ec;
    out.append(text, static_cast<std::size_t>(end - text));
}

}  // namespace engine::jsontext
