/*
 * Turns SNMP values into display words and reads length-prefixed parts of table indexes. Each
 * enumerated word goes through EnumWord, which compares the value's exact text against first,
 * first + 1, ... and gives empty text for anything else. The two protocol words compare a whole
 * object identifier. The index readers take a length arc and then that many arcs, and move `pos`
 * only when the whole part is there.
 */
#include "legacy/LegacyWords.h"

namespace legacy {

std::string EnumWord(const std::string& value, int first, const char* const* words, int count)
{
    // The match is exact text. "01" or " 1" matches nothing, since std::to_string never writes
    // zeros or blanks in front. SeverityWord("8") compares against "0" to "8" and gives words[8],
    // "NotActive".
    for (int i = 0; i < count; ++i)
        if (value == std::to_string(first + i))
            return words[i];
    return std::string();
}

std::string StorageTypeWord(const std::string& value)
{
    static const char* const kWords[] = {"Other", "volatile", "nonVolatile", "permanent", "readOnly"};
    return EnumWord(value, 1, kWords, 5);
}

std::string RowStatusWord(const std::string& value)
{
    static const char* const kWords[] = {"active",      "notInService",  "notReady",
                                         "createAndGo", "createAndWait", "destroy"};
    return EnumWord(value, 1, kWords, 6);
}

std::string ViewTypeWord(const std::string& value)
{
    static const char* const kWords[] = {"included", "excluded"};
    return EnumWord(value, 1, kWords, 2);
}

std::string AuthProtocolWord(const std::string& value)
{
    // An empty value (one of another type) stays unknown, not "Other".
    if (value.empty())
        return std::string();
    return value == "1.3.6.1.6.3.10.1.1.2" ? "MD5" : "Other";
}

std::string PrivProtocolWord(const std::string& value)
{
    if (value.empty())
        return std::string();
    return value == "1.3.6.1.6.3.10.1.2.2" ? "DES" : "Other";
}

std::string SeverityWord(const std::string& value)
{
    static const char* const kWords[] = {"Emergency", "Alert", "Critical", "Error",    "Warning",
                                         "Notice",    "Info",  "Debug",    "NotActive"};
    return EnumWord(value, 0, kWords, 9);
}

std::string HexBytes(const std::string& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : bytes) {
        // The high nibble comes first: byte 0x1A gives '1', then 'A'.
        text += kDigits[c >> 4];
        text += kDigits[c & 0x0F];
    }
    return text;
}

std::string PhysAddressText(const std::string& bytes)
{
    const std::string hex = HexBytes(bytes);
    std::string text;
    // Steps over the hex text two digits at a time, so each pair is one byte. No bytes give an
    // empty text.
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        if (i > 0)
            text += ':';
        text.append(hex, i, 2);
    }
    return text;
}

bool TakeIndexName(const std::vector<unsigned long>& arcs, std::size_t& pos, std::string& name)
{
    // Testing pos first keeps arcs.size() - pos - 1 from wrapping around. For arcs {3, 97, 98, 99}
    // at pos 0, the length 3 fits the 3 arcs left, so name is "abc" and pos becomes 4.
    if (pos >= arcs.size() || arcs[pos] > arcs.size() - pos - 1)
        return false;
    const std::size_t length = arcs[pos];
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += static_cast<char>(arcs[pos + 1 + i] & 0xFF);
    // `pos` and `name` change only after the checks pass, so a false return leaves them as they
    // were.
    pos += 1 + length;
    name = text;
    return true;
}

bool TakeIndexOid(const std::vector<unsigned long>& arcs, std::size_t& pos, std::string& oid)
{
    if (pos >= arcs.size() || arcs[pos] > arcs.size() - pos - 1)
        return false;
    const std::size_t length = arcs[pos];
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += (i ? "." : "") + std::to_string(arcs[pos + 1 + i]);
    pos += 1 + length;
    oid = text;
    return true;
}

} // namespace legacy
