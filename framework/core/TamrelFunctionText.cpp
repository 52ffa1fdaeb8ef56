// Text splitting, value conversions, e-mail check and URL decoding of TamrelFunction.

#include <algorithm>

#include "framework/core/NumberFormat.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/UnicodeText.h"
#include "platform/Log.h"

// The lambda reserves 1024 bytes up front; returning s by move or elision keeps that capacity,
// which a copy would not promise.
std::string TamrelFunction::strTamrel = [] {
    std::string s;
    s.reserve(1024);
    return s;
}();
std::string TamrelFunction::strLocal = [] {
    std::string s;
    s.reserve(1024);
    return s;
}();
std::vector<std::string> TamrelFunction::g_strMeasure;

// ---- Splitting ------------------------------------------------------------------

std::vector<std::string> TamrelFunction::ParsingStringSpit(std::string_view _strTarget, char _cSplitCondition) {
    // The split the other overloads build on. Pieces come back untrimmed and empty ones are kept:
    // "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
    std::vector<std::string> pieces;
    size_t start = 0;
    // i runs one past the last character so that the end of the text closes the last piece like a
    // separator. The end test comes first, which keeps _strTarget[i] from being read there.
    for (size_t i = 0; i <= _strTarget.size(); ++i) {
        if (i == _strTarget.size() || _strTarget[i] == _cSplitCondition) {
            pieces.emplace_back(_strTarget.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

// Appends to _listParsing without clearing it, so several texts can be gathered in one list.
// Unlike the overload above, it trims the pieces and adds nothing for an empty text.
void TamrelFunction::ParsingStringSpit(std::vector<std::string>& _listParsing, std::string_view _strTarget,
                                       char _cSplitCondition) {
    if (_strTarget.empty()) return;
    for (const std::string& piece : ParsingStringSpit(_strTarget, _cSplitCondition))
        _listParsing.push_back(utext::Trim(piece));
}

std::vector<int> TamrelFunction::ParsingStringSpitToInt(std::string_view _strTarget, char _cSplitCondition) {
    std::vector<int> out;
    ParsingStringSpitToInt(out, _strTarget, _cSplitCondition);
    return out;
}

void TamrelFunction::ParsingStringSpitToInt(std::vector<int>& _listParsing, std::string_view _strTarget,
                                            char _cSplitCondition) {
    if (_strTarget.empty()) return;
    // A piece that does not parse still adds a 0, which keeps the positions: "1,x,3" gives 1, 0,
    // 3.
    for (const std::string& piece : ParsingStringSpit(_strTarget, _cSplitCondition))
        _listParsing.push_back(ToInt(utext::Trim(piece)));
}

std::vector<float> TamrelFunction::ParsingStringSpitTofloat(std::string_view _strTarget, char _cSplitCondition) {
    std::vector<float> out;
    if (_strTarget.empty()) return out;
    ParsingStringSpitTofloat(out, _strTarget, _cSplitCondition);
    return out;
}

void TamrelFunction::ParsingStringSpitTofloat(std::vector<float>& _listParsing, std::string_view _strTarget,
                                              char _cSplitCondition) {
    for (const std::string& piece : ParsingStringSpit(_strTarget, _cSplitCondition))
        _listParsing.push_back(ToFloat(utext::Trim(piece)));
}

std::string TamrelFunction::ReplaceBracket(std::string_view strValue) {
    // Brackets become spaces, and only those at the ends vanish with the trim. "[1,2],[3,4]" turns
    // into "1,2 , 3,4", which the number splitters read as the flat list 1, 2, 3, 4 because they
    // trim the pieces.
    std::string s(strValue);
    std::replace(s.begin(), s.end(), '[', ' ');
    std::replace(s.begin(), s.end(), ']', ' ');
    return utext::Trim(s);
}

std::vector<int> TamrelFunction::ParsingBracketSplitToInt(std::string_view _strValue, char _cSplitCondition) {
    if (_strValue.empty()) return {};
    return ParsingStringSpitToInt(ReplaceBracket(_strValue), _cSplitCondition);
}

std::vector<float> TamrelFunction::ParsingBracketSplitFloat(std::string_view _strValue, char _cSplitCondition) {
    if (_strValue.empty()) return {};
    return ParsingStringSpitTofloat(ReplaceBracket(_strValue), _cSplitCondition);
}

std::vector<std::string> TamrelFunction::ParsingArrayString(std::string_view _strValue, char _cSplitCondition) {
    if (_strValue.empty()) return {};
    // Uses the overload that does not trim, so "[a, b]" gives "a" and " b", and "[]" gives one
    // empty string rather than an empty list.
    return ParsingStringSpit(ReplaceBracket(_strValue), _cSplitCondition);
}

// ---- Conversions ----------------------------------------------------------------

namespace {
template <class T>
T ParseOrZero(std::string_view text) {
    // Returns T{} on failure rather than v, so nothing ParseInteger may have written into v gets
    // out. A caller cannot tell a parsed 0 from bad input.
    T v{};
    return numtext::ParseInteger(text, v) ? v : T{};
}
}  // namespace

bool TamrelFunction::ToBool(std::string_view _value) {
    // The runtime's boolean parse ignores white space and zero characters around the word.
    std::u32string text;
    for (size_t pos = 0; pos < _value.size();) text.push_back(utf16::DecodeUtf8(_value, pos));
    auto ignorable = [](char32_t c) { return c == 0 || utext::IsWhiteSpace(c); };
    size_t first = 0, last = text.size();
    while (first < last && ignorable(text[first])) ++first;
    while (last > first && ignorable(text[last - 1])) --last;
    // Only a word of four characters can be "true", in any mix of case: " TRUE " gives true, while
    // "1" and "yes" give false.
    if (last - first != 4) return false;
    std::string word;
    for (size_t i = first; i < last; ++i) utf16::AppendUtf8(word, text[i]);
    return utext::ToLower(word) == "true";
}

int8_t TamrelFunction::ToSByte(std::string_view _value) { return ParseOrZero<int8_t>(_value); }
uint8_t TamrelFunction::ToByte(std::string_view _value) { return ParseOrZero<uint8_t>(_value); }
int16_t TamrelFunction::ToShort(std::string_view _value) { return ParseOrZero<int16_t>(_value); }
uint16_t TamrelFunction::ToUShort(std::string_view _value) { return ParseOrZero<uint16_t>(_value); }
int32_t TamrelFunction::ToInt(std::string_view _value) { return ParseOrZero<int32_t>(_value); }
uint32_t TamrelFunction::ToUInt(std::string_view _value) { return ParseOrZero<uint32_t>(_value); }
int64_t TamrelFunction::ToLong(std::string_view _value) { return ParseOrZero<int64_t>(_value); }
uint64_t TamrelFunction::ToULong(std::string_view _value) { return ParseOrZero<uint64_t>(_value); }

uint8_t TamrelFunction::ToByte(char16_t _value) {
    // Larger codes would lose their upper bits in the cast, as 0x141 would become 0x41, so they
    // are logged and give 0.
    if (_value > 255) {
        eng::Log::Error("ToByte: character code " + std::to_string(static_cast<int>(_value)) + " does not fit a byte");
        return 0;
    }
    return static_cast<uint8_t>(_value);
}

float TamrelFunction::ToFloat(std::string_view _value) {
    float v = 0;
    return numtext::ParseFloat(_value, v) ? v : 0.0f;
}

double TamrelFunction::ToDouble(std::string_view _value) {
    double v = 0;
    return numtext::ParseDouble(_value, v) ? v : 0.0;
}

double TamrelFunction::ToDecimal(std::string_view _value) {
    double v = 0;
    return numtext::ParseDecimal(_value, v) ? v : 0.0;
}

bool TamrelFunction::IsNumber(std::string_view _value) {
    double v = 0;
    return numtext::ParseDouble(_value, v);
}

std::vector<uint8_t> TamrelFunction::ToBytes(std::string_view _str) { return {_str.begin(), _str.end()}; }

void TamrelFunction::ToBytes(std::string_view sz, std::span<uint8_t> _dst) {
    // Text longer than _dst is cut at a byte, perhaps inside a multi-byte character. After shorter
    // text the rest of _dst keeps its old content, and no zero is added.
    const size_t n = std::min(sz.size(), _dst.size());
    std::copy_n(reinterpret_cast<const uint8_t*>(sz.data()), n, _dst.begin());
}

std::string TamrelFunction::ToString(std::span<const uint8_t> _strByte) {
    // The text ends at the first zero byte, as in a fixed-size buffer: 'A', 'B', 0, 'C' reads as
    // "AB". Without a zero the full span is used.
    const auto zero = std::find(_strByte.begin(), _strByte.end(), uint8_t{0});
    const std::string_view raw(reinterpret_cast<const char*>(_strByte.data()),
                               static_cast<size_t>(zero - _strByte.begin()));
    // Invalid bytes read as U+FFFD, as a UTF-8 decoder gives them.
    return utf16::ToUtf8(utf16::FromUtf8(raw));
}

std::string TamrelFunction::ToHexString(std::span<const uint8_t> _strByte, bool _bUpper) {
    const char* digits = _bUpper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(_strByte.size() * 2);
    for (uint8_t b : _strByte) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

// ---- E-mail addresses -----------------------------------------------------------
// Accepts exactly the texts of the address pattern
//   ^([\w-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([\w-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$
// where \w is a letter, non-spacing mark, decimal digit or connector, and "$"
// also matches before one final line feed.

namespace {
bool IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The top-level domain part: two to four ASCII letters or one to three digits.
bool IsTail(std::u32string_view t) {
    if (t.size() >= 2 && t.size() <= 4 && std::all_of(t.begin(), t.end(), IsAsciiLetter)) return true;
    return !t.empty() && t.size() <= 3 && std::all_of(t.begin(), t.end(), IsAsciiDigit);
}

// The tail with its optional closing bracket.
bool IsTailWithBracket(std::u32string_view t) {
    if (IsTail(t)) return true;
    return !t.empty() && t.back() == U']' && IsTail(t.substr(0, t.size() - 1));
}

bool IsBracketedAddress(std::u32string_view r) {
    if (r.empty() || r[0] != U'[') return false;
    size_t i = 1;
    for (int group = 0; group < 3; ++group) {
        size_t start = i;
        while (i < r.size() && IsAsciiDigit(r[i])) ++i;
        if (i == start || i - start > 3 || i >= r.size() || r[i] != U'.') return false;
        ++i;
    }
    return IsTailWithBracket(r.substr(i));
}

bool IsDomain(std::u32string_view r) {
    // The tail cannot contain a dot, so the pattern's final label dot must be the last one in the
    // text. For "mail.example.org" the loop checks "mail" and "example" and leaves "org".
    const size_t lastDot = r.rfind(U'.');
    if (lastDot == std::u32string_view::npos) return false;
    size_t start = 0;
    while (start <= lastDot) {
        const size_t dot = r.find(U'.', start);
        if (dot == start) return false;  // an empty label
        for (size_t i = start; i < dot; ++i)
            if (!(utext::IsWordChar(r[i]) || r[i] == U'-')) return false;
        start = dot + 1;
    }
    return IsTailWithBracket(r.substr(lastDot + 1));
}
}  // namespace

bool TamrelFunction::IsValidEmail(std::string_view _strIn) {
    std::u32string text;
    for (size_t pos = 0; pos < _strIn.size();) text.push_back(utf16::DecodeUtf8(_strIn, pos));
    std::u32string_view t(text);
    if (!t.empty() && t.back() == U'\n') t.remove_suffix(1);
    // The local part cannot hold "@", so the pattern's "@" is the first one.
    const size_t at = t.find(U'@');
    if (at == std::u32string_view::npos || at == 0) return false;
    for (size_t i = 0; i < at; ++i)
        if (!(utext::IsWordChar(t[i]) || t[i] == U'-' || t[i] == U'.')) return false;
    const std::u32string_view rest = t.substr(at + 1);
    return IsBracketedAddress(rest) || IsDomain(rest);
}

// ---- URL decoding ---------------------------------------------------------------

namespace {
bool CheckRange(size_t size, int offset, int count, const char* method) {
    // The sign is tested before the cast, which would turn -1 into a huge size. An offset equal to
    // size is allowed and leaves room only for a count of 0.
    if (offset < 0 || static_cast<size_t>(offset) > size) {
        eng::Log::Error(std::string(method) + ": argument out of range: offset");
        return false;
    }
    if (count < 0 || static_cast<size_t>(offset) + static_cast<size_t>(count) > size) {
        eng::Log::Error(std::string(method) + ": argument out of range: count");
        return false;
    }
    return true;
}
}  // namespace

// -1 marks a byte that is no hex digit; the GetChar overloads rely on it lying outside 0 to 15.
int TamrelFunction::GetInt(uint8_t _b) {
    if (_b >= '0' && _b <= '9') return _b - '0';
    if (_b >= 'a' && _b <= 'f') return _b - 'a' + 10;
    if (_b >= 'A' && _b <= 'F') return _b - 'A' + 10;
    return -1;
}

int TamrelFunction::GetChar(std::span<const uint8_t> _bytes, int _nOffset, int _nLength) {
    int value = 0;
    const int end = _nLength + _nOffset;
    for (int i = _nOffset; i < end; ++i) {
        // An index outside the span counts as a bad digit instead of being read. For "4F" value
        // goes to 4, then 4 * 16 + 15 = 79.
        const int d = i >= 0 && static_cast<size_t>(i) < _bytes.size() ? GetInt(_bytes[i]) : -1;
        if (d == -1) return -1;
        value = (value << 4) + d;
    }
    return value;
}

int TamrelFunction::GetChar(std::u16string_view _str, int _offset, int _length) {
    int value = 0;
    const int end = _length + _offset;
    for (int i = _offset; i < end; ++i) {
        if (i < 0 || static_cast<size_t>(i) >= _str.size()) return -1;
        const char16_t c = _str[i];
        // Must come before the cast to a byte: U+0141 would shrink to 0x41 and pass as the digit
        // "A".
        if (c > 127) return -1;
        const int d = GetInt(static_cast<uint8_t>(c));
        if (d == -1) return -1;
        value = (value << 4) + d;
    }
    return value;
}

std::u16string TamrelFunction::GetChars(const std::vector<uint8_t>& _b, const TextEncoding& _e) {
    return _e.GetChars(_b);
}

std::vector<uint8_t> TamrelFunction::UrlDecodeToBytes(std::span<const uint8_t> _bytes) {
    return UrlDecodeToBytes(_bytes, 0, static_cast<int>(_bytes.size()));
}

std::vector<uint8_t> TamrelFunction::UrlDecodeToBytes(std::span<const uint8_t> _bytes, int _nOffset, int _nCount) {
    // Comes before the range checks, so that empty input, where offset 0 is already outside,
    // returns without a log entry.
    if (_nCount == 0) return {};
    const int len = static_cast<int>(_bytes.size());
    if (_nOffset < 0 || _nOffset >= len) {
        eng::Log::Error("UrlDecodeToBytes: argument out of range: offset");
        return {};
    }
    if (!CheckRange(_bytes.size(), _nOffset, _nCount, "UrlDecodeToBytes")) return {};
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(_nCount));
    const int end = _nOffset + _nCount;
    for (int i = _nOffset; i < end; ++i) {
        const uint8_t c = _bytes[i];
        // Both digits must lie within the asked range, not merely within _bytes. Otherwise, or
        // when they are no hex digits, the "%" is copied as it is and the characters after it are
        // handled in turn: "%41+b" gives "A b", "%zz" stays "%zz".
        if (c == '%' && i + 2 < end) {
            const int v = GetChar(_bytes, i + 1, 2);
            if (v != -1) {
                out.push_back(static_cast<uint8_t>(v));
                i += 2;
                continue;
            }
        }
        out.push_back(c == '+' ? uint8_t{' '} : c);
    }
    return out;
}

std::vector<uint8_t> TamrelFunction::UrlDecodeToBytes(std::string_view _str) {
    return UrlDecodeToBytes(_str, &TextEncoding::UTF8());
}

std::vector<uint8_t> TamrelFunction::UrlDecodeToBytes(std::string_view _str, const TextEncoding* _e) {
    if (!_e) {
        eng::Log::Error("UrlDecodeToBytes: argument missing: e");
        return {};
    }
    return UrlDecodeToBytes(_e->GetBytes(utf16::FromUtf8(_str)));
}

std::string TamrelFunction::UrlDecode(std::span<const uint8_t> _bytes, int _nOffset, int _nCount,
                                      const TextEncoding* _e) {
    if (_nCount == 0) return {};
    if (!CheckRange(_bytes.size(), _nOffset, _nCount, "UrlDecode")) return {};
    if (!_e) {
        eng::Log::Error("UrlDecode: argument missing: e");
        return {};
    }
    // Built in UTF-16 units, since "%uXXXX" escapes give single units.
    std::u16string units;
    // Holds the bytes of neighbouring "%XX" escapes until they can be decoded together: "%C3%A9"
    // in UTF-8 is one character, and its bytes mean nothing when decoded singly. flush must run
    // before anything else is added to units, or the order would change.
    std::vector<uint8_t> pending;
    auto flush = [&] {
        if (pending.empty()) return;
        units += GetChars(pending, *_e);
        pending.clear();
    };
    const int end = _nOffset + _nCount;
    for (int i = _nOffset; i < end; ++i) {
        const uint8_t c = _bytes[i];
        // With "%%41" the first "%" is taken literally and the second starts the escape, giving
        // "%A".
        if (c == '%' && i + 2 < end && _bytes[i + 1] != '%') {
            if (_bytes[i + 1] == 'u' && i + 5 < end) {
                const int v = GetChar(_bytes, i + 2, 4);
                if (v != -1) {
                    flush();
                    units.push_back(static_cast<char16_t>(v));
                    i += 5;
                    continue;
                }
            } else {
                const int v = GetChar(_bytes, i + 1, 2);
                if (v != -1) {
                    pending.push_back(static_cast<uint8_t>(v));
                    i += 2;
                    continue;
                }
            }
        }
        flush();
        units.push_back(c == '+' ? u' ' : static_cast<char16_t>(c));
    }
    flush();
    // The result stays in the shared strTamrel until the next decode that gets this far; the
    // caller receives a copy.
    strTamrel.clear();
    strTamrel = utf16::ToUtf8(units);
    return strTamrel;
}
