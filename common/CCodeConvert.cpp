/*
 * Converts text between UTF-8, UTF-16 and the ANSI code page, one code point at a time.
 * Utf16ToUtf8 and Utf8ToUtf16 cut their input at the first NUL, join or split surrogate pairs, and
 * hand each character to EncodeUtf8Char or DecodeUtf8Char. The ANSI conversions call the platform
 * code-page functions, with UTF-16 in the middle. IsUtf8Text is a stricter check than the decoder:
 * it rejects overlong forms, surrogates and stray bytes, which DecodeUtf8Char lets through.
 */
#include "common/CCodeConvert.h"

#include "platform/system/CodePage.h"

namespace {

// U+FFFD, written for negative code points, lone surrogates and decoded values above U+10FFFF.
constexpr int kReplacement = 0xFFFD;

// The text up to its first NUL.
std::string_view UpToNul(std::string_view text)
{
    // With no NUL, find gives npos, and substr(0, npos) keeps the whole text.
    return text.substr(0, text.find('\0'));
}

std::u16string_view UpToZeroUnit(std::u16string_view units)
{
    return units.substr(0, units.find(u'\0'));
}

bool IsHighSurrogate(unsigned u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(unsigned u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

int CCodeConvert::EncodeUtf8Char(int codePoint, std::string& out)
{
    // The value is made unsigned so that the right shifts below are well defined.
    const auto value = static_cast<unsigned>(codePoint < 0 ? kReplacement : codePoint);
    int length;
    unsigned lead;
    if (value < (1U << 7)) {
        out += static_cast<char>(value);
        return 1;
    }
    // Example: U+00E9 (233) is at least 128 and below 2048, so length is 2 and shift is 6. The
    // lead byte is 0xC0 | 3 = 0xC3 and the continuation byte is 0x80 | 0x29 = 0xA9.
    if (value < (1U << 11)) {
        length = 2;
        lead = 0xC0;
    } else if (value < (1U << 16)) {
        length = 3;
        lead = 0xE0;
    } else if (value < (1U << 21)) {
        length = 4;
        lead = 0xF0;
    } else if (value < (1U << 26)) {
        length = 5;
        lead = 0xF8;
    } else {
        length = 6;
        lead = 0xFC;
    }
    // Each continuation byte carries 6 bits, and the lead byte carries whatever bits lie above
    // them.
    const int shift = 6 * (length - 1);
    out += static_cast<char>(lead | (value >> shift));
    for (int s = shift - 6; s >= 0; s -= 6)
        out += static_cast<char>(0x80 | ((value >> s) & 0x3F));
    return length;
}

int CCodeConvert::DecodeUtf8Char(std::string_view bytes, int& codePoint)
{
    if (bytes.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length;
    unsigned value;
    // Lead bytes are tested from the highest down, so each one takes the first range it reaches.
    // Bytes 0x80 to 0xBF are stray continuation bytes and fall to the last branch.
    if (lead >= 0xFC) {
        length = 6;
        value = lead & 0x01;
    } else if (lead >= 0xF8) {
        length = 5;
        value = lead & 0x03;
    } else if (lead >= 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else {
        codePoint = lead;
        return 1;
    }
    // A sequence cut short by the end of the input gives only its lead byte, so the caller moves
    // on by one byte.
    if (bytes.size() < length) {
        codePoint = lead;
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        // Only the lead byte is consumed here, so the byte that broke the sequence is read again
        // as the start of the next one.
        if ((next & 0xC0) != 0x80) {
            codePoint = lead;
            return 1;
        }
        value = (value << 6) | (next & 0x3F);
    }
    codePoint = static_cast<int>(value);
    return static_cast<int>(length);
}

std::string CCodeConvert::Utf16ToUtf8(std::u16string_view units)
{
    units = UpToZeroUnit(units);
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const unsigned unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            EncodeUtf8Char(static_cast<int>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00U)), out);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            EncodeUtf8Char(kReplacement, out);
        } else {
            EncodeUtf8Char(static_cast<int>(unit), out);
        }
    }
    return out;
}

std::u16string CCodeConvert::Utf8ToUtf16(std::string_view utf8)
{
    utf8 = UpToNul(utf8);
    std::u16string out;
    while (!utf8.empty()) {
        int value = 0;
        // For non-empty input DecodeUtf8Char always returns at least 1, so the loop always moves
        // forward.
        const int length = DecodeUtf8Char(utf8, value);
        utf8.remove_prefix(static_cast<std::size_t>(length));
        const auto v = static_cast<unsigned>(value);
        if (v <= 0xFFFF) {
            // Surrogate values stay as they are: a pair of them written as two three-byte
            // sequences comes back as the pair it was.
            out += static_cast<char16_t>(v);
        } else if (v <= 0x10FFFF) {
            // Example: 0x1F600 - 0x10000 = 0xF600; 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 &
            // 0x3FF = 0x200 gives DE00.
            out += static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(kReplacement);
        }
    }
    return out;
}

int CCodeConvert::AnsiToUtf8(std::string_view text, std::string& out)
{
    std::u16string wide;
    MultiByteToWideChar(CP_ACP, UpToNul(text), wide);
    out = Utf16ToUtf8(wide);
    return 1;
}

int CCodeConvert::Utf8ToAnsi(std::string_view utf8, std::string& out)
{
    utf8 = UpToNul(utf8);
    // The check comes after the cut, so text that starts with a NUL counts as empty and returns 0.
    if (utf8.empty()) {
        out.clear();
        return 0;
    }
    WideCharToMultiByte(CP_ACP, Utf8ToUtf16(utf8), out);
    return 1;
}

int CCodeConvert::Utf8ToAnsi(const char* utf8, std::string& out)
{
    // A null pointer stops here, because building a string_view from null is undefined.
    if (!utf8) {
        out.clear();
        return 0;
    }
    return Utf8ToAnsi(std::string_view(utf8), out);
}

bool CCodeConvert::IsUtf8Text(std::string_view bytes)
{
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) {
        // Any byte other than NUL after the first NUL rejects the text, since only trailing NULs
        // count as padding.
        if (bytes.find_first_not_of('\0', nul) != std::string_view::npos)
            return false;
        bytes = bytes.substr(0, nul);
    }
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 1;
        unsigned value = lead;
        // 0xC0 and 0xC1 are left out because they only start overlong two-byte forms. Leads above
        // 0xF4 are left out because they go past U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else if (lead >= 0x80) {
            return false;
        }
        // i is below the size here, so the subtraction cannot wrap.
        if (bytes.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        // Example: E0 80 80 decodes to 0, below 0x800, so it is overlong. ED A0 80 decodes to
        // 0xD800, a surrogate, and is rejected too.
        const bool bOverlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
        if (bOverlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}
