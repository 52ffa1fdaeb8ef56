#pragma once
// The library's static helpers used by every part of the game. The
// implementation is split by topic: TamrelFunctionText.cpp (splitting and
// conversions), TamrelFunctionNumber.cpp (number texts), TamrelFunctionDate.cpp
// (dates, remaining times, rounding), TamrelFunctionRandom.cpp and
// TamrelFunctionRandom.inl (random picks and positions), TamrelFunctionDevice.cpp
// (device, vector and directory helpers), TamrelFunctionScene.cpp (scene-object
// creation, parenting with a fixed reset of the local placement, destroying,
// layers, sibling order and searches below a transform).
//
// The formatting operations build their text in the shared scratch builder
// `strTamrel`, so they are not re-entrant; the returned text is a copy.

#include <cstdint>
#include <span>
#include <stack>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/EnumNames.h"
#include "framework/core/TextFormat.h"
#include "framework/core/Utf16.h"
#include "framework/core/iRandom.h"
#include "platform/DateTime.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace eng {
class UIRect;
}

// How a value exactly halfway between two neighbours is rounded.
enum class MidpointRounding : int32_t { ToEven = 0, AwayFromZero = 1 };

namespace tamrel_detail {
// An array or list that picks are drawn from (not a dictionary).
template <class C>
concept PickList = requires(const C& c, size_t i) {
    typename C::value_type;
    { c.size() } -> std::convertible_to<size_t>;
    c[i];
}
&&!requires { typename C::mapped_type; };

// Weights: one integer per element.
template <class W>
concept WeightList = PickList<W> && std::is_integral_v<typename W::value_type>;

// A dictionary whose values are picked in its enumeration order.
template <class D>
concept PickDictionary = requires(const D& d) {
    typename D::key_type;
    typename D::mapped_type;
    d.begin()->second;
};
}  // namespace tamrel_detail

class TamrelFunction {
public:
    template <class C>
    using Elem = typename C::value_type;

    // Shared scratch builders (capacity 1024). `strLocal` is the resource
    // tables' path builder; this class does not use it.
    static std::string strTamrel;
    static std::string strLocal;
    // The 91 unit names of the unit strings ("K", "M", "B", "T", "AA" ...
    // "IIIII"); empty until the first unit string is made.
    static std::vector<std::string> g_strMeasure;

    // ---- Random picks, shuffles and positions --------------------------------
    // The plain forms draw from the engine's shared random source; the forms
    // taking an iRandom make their integer draws through it (float draws always
    // come from the shared source). A pick that finds nothing gives T{}.

    template <tamrel_detail::PickList C>
    static Elem<C> Random(const C& _list);
    template <tamrel_detail::PickList C>
    static Elem<C> Random(iRandom& _iRandom, const C& _list);

    // Weighted pick: every element is picked in proportion to its weight (an
    // element of weight 0 never is). `_nSelectWeight` receives the picked
    // element's weight and is left unchanged when nothing is picked.
    template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
    static Elem<C> Random(const C& _list, const W& _arrWeight, int& _nSelectWeight);
    template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
    static Elem<C> Random(iRandom& _iRandom, const C& _list, const W& _arrWeight, int& _nSelectWeight);
    // Against a given total: draws at or above the weights' sum pick nothing.
    template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
    static Elem<C> Random(const C& _list, const W& _arrWeight, int _nTotalWeight, int& _nSelectWeight);
    template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
    static Elem<C> Random(iRandom& _iRandom, const C& _list, const W& _arrWeight, int _nTotalWeight,
                          int& _nSelectWeight);

    // Several picks; without `_bOverlap` every source position comes out at most once.
    template <tamrel_detail::PickList C>
    static std::vector<Elem<C>> RandomList(int _nCount, const C& _arr, bool _bOverlap = false);
    template <tamrel_detail::PickList C>
    static std::vector<Elem<C>> RandomList(iRandom& _iRandom, int _nCount, const C& _arr, bool _bOverlap = false);
    // Clears and refills `_listRandom`. (For integer elements pass weights as
    // const, or a non-const weight list is taken for this output list.)
    template <tamrel_detail::PickList C>
    static void RandomList(int _nCount, const C& _arr, std::vector<Elem<C>>& _listRandom, bool _bOverlap = false);
    template <tamrel_detail::PickList C>
    static void RandomList(iRandom& _iRandom, int _nCount, const C& _arr, std::vector<Elem<C>>& _listRandom,
                           bool _bOverlap = false);
    // Weighted several picks; without `_bOverlap` a picked element leaves the
    // draw and the others keep their own weights.
    template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
    static std::vector<Elem<C>> RandomList(int _nCount, const C& _arr, const W& _arrWeight, bool _bOverlap = false);
    template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
    static std::vector<Elem<C>> RandomList(iRandom& _iRandom, int _nCount, const C& _arr, const W& _arrWeight,
                                           bool _bOverlap = false);
    template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
    static void RandomList(int _nCount, const C& _arr, const W& _arrWeight, std::vector<Elem<C>>& _listRandom,
                           bool _bOverlap = false);
    template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
    static void RandomList(iRandom& _iRandom, int _nCount, const C& _arr, const W& _arrWeight,
                           std::vector<Elem<C>>& _listRandom, bool _bOverlap = false);
    // Values of a dictionary, in its enumeration order; keys play no part.
    template <tamrel_detail::PickDictionary D>
    static std::vector<typename D::mapped_type> RandomList(int _nCount, const D& _dic, bool _bOverlap = false);
    template <tamrel_detail::PickDictionary D>
    static std::vector<typename D::mapped_type> RandomList(iRandom& _iRandom, int _nCount, const D& _dic,
                                                           bool _bOverlap = false);
    // Clears and refills the stack; the last pick lies on top.
    template <tamrel_detail::PickList C>
    static void RandomStack(int _nCount, const C& _arr, std::stack<Elem<C>>& _stackRandom, bool _bOverlap = false);
    template <tamrel_detail::PickList C>
    static void RandomStack(iRandom& _iRandom, int _nCount, const C& _arr, std::stack<Elem<C>>& _stackRandom,
                            bool _bOverlap = false);

    // A new list, or dictionary, with the same entries in a uniformly random
    // order; the source is left unchanged.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& _source);
    template <tamrel_detail::PickDictionary D>
    static D Shuffle(const D& _source);

    // Points on (Round) and inside (Circle) circles: horizontal ones (3D) turn
    // forward about the up axis, planar ones (2D) turn up about the forward
    // axis. Angles are whole degrees; random angles are drawn from
    // [_nMinAngle, _nMaxAngle), or [0, 360). The fixed-angle forms ignore the bounds.
    static eng::Vector3 GetRandomRoundPosition3D(int _nRandomAngle, const eng::Vector3& _vCenter, float _fRadius,
                                                 int _nMinAngle = 0, int nMaxAngle = 360);
    static eng::Vector3 GetRandomRoundPosition3D(const eng::Vector3& _vCenter, float _fRadius);
    static eng::Vector3 GetRandomRoundPosition3D(const eng::Vector3& _vCenter, float _fRadius, int _nMinAngle,
                                                 int _nMaxAngle);
    static eng::Vector3 GetRandomRoundPosition3D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius);
    static eng::Vector3 GetRandomRoundPosition3D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius,
                                                 int _nMinAngle, int _nMaxAngle);
    static eng::Vector3 GetRandomCirclePosition3D(int _nRandomAngle, const eng::Vector3& _vCenter, float _fRadius,
                                                  int _nMinAngle = 0, int nMaxAngle = 360);
    static eng::Vector3 GetRandomCirclePosition3D(const eng::Vector3& _vCenter, float _fRadius);
    static eng::Vector3 GetRandomCirclePosition3D(const eng::Vector3& _vCenter, float _fRadius, int _nMinAngle,
                                                  int _nMaxAngle);
    static eng::Vector3 GetRandomCirclePosition3D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius);
    static eng::Vector3 GetRandomCirclePosition3D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius,
                                                  int _nMinAngle, int _nMaxAngle);
    static eng::Vector3 GetRandomRoundPosition2D(int _nRandomAngle, const eng::Vector3& _vCenter, float _fRadius,
                                                 int _nMinAngle = 0, int nMaxAngle = 360);
    static eng::Vector3 GetRandomRoundPosition2D(const eng::Vector3& _vCenter, float _fRadius);
    static eng::Vector3 GetRandomRoundPosition2D(const eng::Vector3& _vCenter, float _fRadius, int _nMinAngle,
                                                 int _nMaxAngle);
    static eng::Vector3 GetRandomRoundPosition2D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius);
    static eng::Vector3 GetRandomRoundPosition2D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius,
                                                 int _nMinAngle, int _nMaxAngle);
    static eng::Vector3 GetRandomCirclePosition2D(int _nRandomAngle, const eng::Vector3& _vCenter, float _fRadius,
                                                  int _nMinAngle = 0, int nMaxAngle = 360);
    static eng::Vector3 GetRandomCirclePosition2D(const eng::Vector3& _vCenter, float _fRadius);
    static eng::Vector3 GetRandomCirclePosition2D(const eng::Vector3& _vCenter, float _fRadius, int _nMinAngle,
                                                  int _nMaxAngle);
    static eng::Vector3 GetRandomCirclePosition2D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius);
    static eng::Vector3 GetRandomCirclePosition2D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius,
                                                  int _nMinAngle, int _nMaxAngle);
    static eng::Vector3 GetRandomRoundDirection2D(int _nRandomAngle);
    static eng::Vector3 GetRandomRoundDirection2D(int _nMinAngle, int _nMaxAngle);
    static eng::Vector3 GetRandomRoundDirection2D(iRandom& _iRandom, int _nMinAngle, int _nMaxAngle);
    // A point in the box of half sizes _fX, _fY around the centre, keeping its z.
    static eng::Vector3 GetRandomBoxPosition2D(const eng::Vector3& _vCenter, float _fX, float _fY);
    // The _nIndex-th of _nFullCount evenly spaced directions about the up axis.
    static eng::Vector3 GetRoundDirection(int _nIndex, int _nFullCount,
                                          const eng::Vector3& _vBaseDir = eng::Vector3::forward());

    // ---- Text splitting and conversions --------------------------------------
    // Conversions from text never fail: a text that does not parse gives 0.

    // Every piece, empty ones kept, nothing trimmed.
    static std::vector<std::string> ParsingStringSpit(std::string_view _strTarget, char _cSplitCondition);
    // Appends the trimmed pieces; nothing for an empty text.
    static void ParsingStringSpit(std::vector<std::string>& _listParsing, std::string_view _strTarget,
                                  char _cSplitCondition);
    static std::vector<int> ParsingStringSpitToInt(std::string_view _strTarget, char _cSplitCondition);
    static void ParsingStringSpitToInt(std::vector<int>& _listParsing, std::string_view _strTarget,
                                       char _cSplitCondition);
    static std::vector<float> ParsingStringSpitTofloat(std::string_view _strTarget, char _cSplitCondition);
    // Unlike the others, an empty text appends one 0.
    static void ParsingStringSpitTofloat(std::vector<float>& _listParsing, std::string_view _strTarget,
                                         char _cSplitCondition);
    static std::string ReplaceBracket(std::string_view strValue);
    // Lists in square brackets such as "[1,2,3]".
    static std::vector<int> ParsingBracketSplitToInt(std::string_view _strValue, char _cSplitCondition);
    static std::vector<float> ParsingBracketSplitFloat(std::string_view _strValue, char _cSplitCondition);
    static std::vector<std::string> ParsingArrayString(std::string_view _strValue, char _cSplitCondition);

    static bool ToBool(std::string_view _value);
    static bool ToBool(int _value) { return _value != 0; }
    static int8_t ToSByte(std::string_view _value);
    static uint8_t ToByte(std::string_view _value);
    // A character code above 255 does not fit: logged, 0.
    static uint8_t ToByte(char16_t _value);
    static int16_t ToShort(std::string_view _value);
    static uint16_t ToUShort(std::string_view _value);
    static int32_t ToInt(std::string_view _value);
    static uint32_t ToUInt(std::string_view _value);
    static int64_t ToLong(std::string_view _value);
    static uint64_t ToULong(std::string_view _value);
    static float ToFloat(std::string_view _value);
    static double ToDouble(std::string_view _value);
    // The runtime's decimal number, held as a double here.
    static double ToDecimal(std::string_view _value);
    static bool IsNumber(std::string_view _value);
    // The member named exactly by the text; the member of value 0 otherwise.
    template <HasEnumNames T>
    static T ToEnum(std::string_view _value) {
        return EnumFromName<T>(_value).value_or(T{});
    }
    static std::vector<uint8_t> ToBytes(std::string_view _str);
    // Copies the text's bytes into _dst from its start, at most _dst's length.
    static void ToBytes(std::string_view sz, std::span<uint8_t> _dst);
    // The text of the bytes up to the first zero byte.
    static std::string ToString(std::span<const uint8_t> _strByte);
    static std::string ToHexString(std::span<const uint8_t> _strByte, bool _bUpper = false);
    static bool IsValidEmail(std::string_view _strIn);

    // Form-URL decoding ("%41", "+", and "%u0041" for a UTF-16 unit). An
    // offset or count outside the bytes, or no encoding, is logged naming the
    // argument ("offset", "count", "e") and gives an empty result.
    static std::string UrlDecode(std::span<const uint8_t> _bytes, int _nOffset, int _nCount, const TextEncoding* _e);
    static std::vector<uint8_t> UrlDecodeToBytes(std::span<const uint8_t> _bytes);
    static std::vector<uint8_t> UrlDecodeToBytes(std::span<const uint8_t> _bytes, int _nOffset, int _nCount);
    static std::vector<uint8_t> UrlDecodeToBytes(std::string_view _str);
    static std::vector<uint8_t> UrlDecodeToBytes(std::string_view _str, const TextEncoding* _e);
    // The value of one hexadecimal digit, or -1.
    static int GetInt(uint8_t _b);
    // The value of _nLength hexadecimal digits from the offset; -1 on a non-digit.
    static int GetChar(std::span<const uint8_t> _bytes, int _nOffset, int _nLength);
    static int GetChar(std::u16string_view _str, int _offset, int _length);
    static std::u16string GetChars(const std::vector<uint8_t>& _b, const TextEncoding& _e);

    // ---- Number, date and time texts -----------------------------------------
    // "0" for 0, else thousands-grouped ("{0:#,#}").
    static std::string FormatNumber(int32_t _nValue);
    static std::string FormatNumber(uint32_t _unValue);
    static std::string FormatNumber(int64_t _lValue);
    static std::string FormatNumber(uint64_t _ulValue);
    // "0" for 0, else "{0:#,0.#}"; P2 and P3 with two and three decimals.
    static std::string FormatNumber(float _fValue);
    static std::string FormatNumber(double _dValue);
    static std::string FormatNumberP2(float _fValue);
    static std::string FormatNumberP2(double _dValue);
    static std::string FormatNumberP3(float _fValue);
    static std::string FormatNumberP3(double _dValue);
    // "," between groups of three characters counted from the right, whatever the locale.
    static std::string FormatNumber(std::string_view _strValue);

    // The plain number below 10^_nDigits, above it shortened with a unit
    // ("1.23K"; dropped digits are cut off, not rounded).
    static std::string GetNumberUnitString(double _dValue, int _nDigits = 3);
    static std::string GetNumberUnitString(std::string_view _strValue, int _nDigits = 3);
    static std::string GetNumberUnitStringP1(double _dValue, int _nDigits = 3);
    static std::string GetNumberUnitStringP1(std::string_view _strValue, int _nDigits = 3);
    // Groups of ten thousand with the given unit words (highest first).
    static std::string GetNumberUnitStringForCasino(double _dValue, std::string_view _strTenQuard,
                                                    std::string_view _strTril, std::string_view _strHundred,
                                                    std::string_view _strTenThous, bool _bFull = false,
                                                    bool _bMark = false);
    static std::string GetNumberUnitStringImgForCasino(double _dValue, bool _bFull = false, bool _bMark = false);
    static std::string GetOrdinal(int _n);

    static std::string FormatDate(const eng::DateTime& _date, std::string_view _str = "-", bool _bFM = false);
    static std::string FormatDateString(const eng::DateTime& _date, std::string_view _strYear,
                                        std::string_view _strMonth, std::string_view _strDay, bool _bFM = false);

    // Remaining-time text: the viewed units from days down, once one is shown
    // every later viewed unit is shown; at most _nHightViewCount units when it
    // is above 0. Without unit words the units are joined by ":" (and "." before
    // the hundredths).
    static std::string FormatRemainTime(eng::TimeSpan _time, bool _bViewDay, bool _bViewHours, bool _bViewMinutes,
                                        bool _bViewSeconds, bool _bViewMilliseconds, bool _bViewDayHours = false,
                                        bool _bForceViewDay = false, bool _bForceViewHour = false,
                                        bool _bForceViewMinutes = false, bool _bForceViewSeconds = false,
                                        bool _bForceViewMilliseconds = false, std::string_view _strDay = "",
                                        std::string_view _strHour = "", std::string_view _strMinute = "",
                                        std::string_view _strSecond = "", std::string_view _strMillisecond = "",
                                        bool _bWordSpacing = false, bool _bFM = false, int _nHightViewCount = 0);
    static std::string FormatRemainTime(eng::TimeSpan _time, int _nHightViewCount, bool _bViewDay, bool _bViewHours,
                                        bool _bViewMinutes, bool _bViewSeconds, bool _bViewMilliseconds,
                                        bool _bViewDayHours = false, bool _bForceViewDay = false,
                                        bool _bForceViewHour = false, bool _bForceViewMinutes = false,
                                        bool _bForceViewSeconds = false, bool _bForceViewMilliseconds = false,
                                        std::string_view _strDay = "", std::string_view _strHour = "",
                                        std::string_view _strMinute = "", std::string_view _strSecond = "",
                                        std::string_view _strMillisecond = "", bool _bWordSpacing = false,
                                        bool _bFM = false);
    // Seconds, rounded to the nearest millisecond.
    static std::string FormatRemainTime(double _dTime, bool _bViewDay, bool _bViewHours, bool _bViewMinutes,
                                        bool _bViewSeconds, bool _bViewMilliseconds, bool _bViewDayHours = false,
                                        bool _bForceViewDay = false, bool _bForceViewHour = false,
                                        bool _bForceViewMinutes = false, bool _bForceViewSeconds = false,
                                        bool _bForceViewMilliseconds = false, std::string_view _strDay = "",
                                        std::string_view _strHour = "", std::string_view _strMinute = "",
                                        std::string_view _strSecond = "", std::string_view _strMillisecond = "",
                                        bool _bWordSpacing = false, bool _bFM = false);
    static std::string FormatRemainTime(double _dTime, int _nHightViewCount, bool _bViewDay, bool _bViewHours,
                                        bool _bViewMinutes, bool _bViewSeconds, bool _bViewMilliseconds,
                                        bool _bViewDayHours = false, bool _bForceViewDay = false,
                                        bool _bForceViewHour = false, bool _bForceViewMinutes = false,
                                        bool _bForceViewSeconds = false, bool _bForceViewMilliseconds = false,
                                        std::string_view _strDay = "", std::string_view _strHour = "",
                                        std::string_view _strMinute = "", std::string_view _strSecond = "",
                                        std::string_view _strMillisecond = "", bool _bWordSpacing = false,
                                        bool _bFM = false);
    // The parameters keep their given names, like every other one of this class.
    static std::string FormatMinuteToDay(uint32_t _Minutes);  // NOLINT(bugprone-reserved-identifier)
    static std::string FormatSecToDay(uint32_t _Sec);         // NOLINT(bugprone-reserved-identifier)
    // The time to cover the distance at _fBDistance per _fBTime.
    static float DistanceToTime(const eng::Vector3& _vStart, const eng::Vector3& _vEnd, float _fBTime,
                                float _fBDistance);
    // Whether both dates have the same year, month and day.
    static bool DiffDate(const eng::DateTime& _date_1, const eng::DateTime& _date_2);
    // Seconds since 1970-01-01 00:00:00 UTC; the date holds that UTC wall time with kind Unspecified.
    static eng::DateTime ConvertFromUnixTimestamp(double _timestamp);
    // A date of kind Unspecified counts as local time.
    static double ConvertToUnixTimestamp(const eng::DateTime& _date);
    static eng::DateTime ConvertFromUnixNanoTimestamp(double _dNano);
    // The instant in the device's local time zone. A date that is already
    // local is logged as an error and given back unchanged.
    static eng::DateTime ConvertFromUtc(const eng::DateTime& _dateUtc);
    // Halves go to the even neighbour unless the mode says otherwise; with
    // _digits (0 to 15) the value is rounded to that many decimals.
    static float Round(float _f);
    static float Round(float _f, int _digits);
    static float Round(float _f, MidpointRounding _mode);
    static float Round(float _f, int _digits, MidpointRounding _mode);
    // Composite formatting of the arguments ("{0}", "{1:N0}") in the current locale.
    template <class... Args>
    static std::string Format(std::string_view _format, const Args&... _args) {
        return textformat::Format(_format, _args...);
    }

    // ---- Device, vector and directory helpers --------------------------------
    static void PlayVibrate();
    // 0 not reachable, 1 through the carrier's data network, 2 through a local-area network.
    static int GetInternetReachability();
    static bool IsInternetReachability() { return GetInternetReachability() != 0; }
    static bool IsInternetDataReachability() { return GetInternetReachability() == 1; }
    static bool IsInternetWifiReachability() { return GetInternetReachability() == 2; }
    // The first IPv4 address of the device's own host entry, or "".
    static std::string GetMyIP();
    // The vector with one component set to 0, scaled to length 1 (zero when
    // the rest is 1e-5 long or less).
    static eng::Vector3 NomalizeZeroX(const eng::Vector3& _v);
    static eng::Vector3 NomalizeZeroY(const eng::Vector3& _v);
    static eng::Vector3 NomalizeZeroZ(const eng::Vector3& _v);
    static bool IsFrontDirection(const eng::Vector3& _vDir, const eng::Vector3& _vTarDir);
    static float Distance(const eng::Vector3& _v) { return _v.magnitude(); }
    static bool IsDirectoryExistAbsolute(const std::string& _str);
    // The working directory's path followed directly by _str (which should
    // start with a separator).
    static bool IsDirectoryExistRelative(const std::string& _str);
    static void CreateDirectoryAbsolute(const std::string& _str);
    static void CreateDirectoryRelative(const std::string& _str);

    // ---- Scene objects and hierarchy -----------------------------------------
    // "The reset": the object is re-parented keeping its world placement, then
    // a UI rectangle's anchored position becomes (0, 0) (its local z kept), any
    // other object's local position (0, 0, 0); local scale one, rotation identity.

    // A new empty object under the parent (at the root when none), with the reset.
    static eng::SceneObject* CreateObject(eng::Transform* _parent);
    static eng::SceneObject* CreateObject(eng::Transform* _parent, const std::string& _strName);
    // An instance of the template under the parent, with the reset; null, logged, for no template.
    static eng::SceneObject* CreateObject(const eng::Template* _template, eng::Transform* _parent);
    // An instance at the root at local position zero, scale one, rotation identity.
    static eng::SceneObject* CreateObject(const eng::Template* _template);

    // Re-parents keeping the world placement; with _bInit, the reset follows.
    static void AttachParentObject(eng::Transform* _child, eng::Transform* _parent, bool _bInit = true);
    static void AttachParentObject(eng::UIRect* _child, eng::Transform* _parent, bool _bInit = true);

    // Destroys at the end of the frame; nothing for none.
    static void DeleteObject(eng::Transform* _tran);
    static void DeleteObject(eng::SceneObject* _obj);
    // Every direct child, from the last to the first.
    static void DeleteObjectChilds(eng::Transform* _tran);
    static void DeleteObjectChilds(eng::SceneObject* _obj);
    // Every direct child, from the first to the last.
    static void ClearChild(eng::SceneObject* _go);
    static void ClearChild(eng::Transform* _tran);

    // The object and all its descendants on the layer; an unknown name is layer -1.
    static void ChangeLayers(eng::SceneObject* _go, std::string_view _strLayerName);
    static void ChangeLayers(eng::Transform* _tran, std::string_view _strLayerName);
    static void ChangeLayers(eng::SceneObject* _go, int _nLayer);
    static void ChangeLayers(eng::Transform* _tran, int _nLayer);

    // Sibling order of the component's transform; nothing (or -1) for none.
    static void SetAsFirstSibling(const eng::Component* _m);
    static void SetAsLastSibling(const eng::Component* _m);
    static void SetSiblingIndex(const eng::Component* _m, int _nIndex);
    static int GetSiblingIndex(const eng::Component* _m);

    // Searches below the parent, inactive objects included, in child order.
    // The first descendant of exactly that name: the direct children first, then each child's subtree.
    static eng::Transform* FindChildTransform(eng::Transform* _tranParent, std::string_view _strChildName);
    // The first descendant (pre-order) whose name contains the text, ignoring
    // case; an empty text finds nothing.
    static eng::Transform* FindChildTransformIncludeName(eng::Transform* _tranParent,
                                                         std::string_view _strChildIncludeName);
    // Appends every descendant of exactly that name (pre-order); the list is not cleared.
    static void FindChildsTransform(eng::Transform* _tranParent, std::string_view _strChildName,
                                    std::vector<eng::Transform*>& _listChilds);
    // Appends every descendant whose name contains the text, ignoring case;
    // true when anything was appended.
    static bool FindChildsTransformIncludeName(eng::Transform* _tranParent, std::string_view _strChildIncludeName,
                                               std::vector<eng::Transform*>& _listChilds);

    // The first T on a direct child (not the transform itself, not deeper).
    template <class T>
    static T* GetComponentInChildren(eng::Transform* _tran) {
        if (!_tran) return nullptr;
        for (eng::Transform* child : _tran->children())
            if (T* c = child->sceneObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    // The first T on an ancestor, starting at the parent.
    template <class T>
    static T* GetComponentInParent(eng::Transform* _tran) {
        for (eng::Transform* t = _tran ? _tran->parent() : nullptr; t; t = t->parent())
            if (T* c = t->sceneObject()->GetComponent<T>()) return c;
        return nullptr;
    }

private:
    static void ResetLocalPlacement(eng::Transform* _child);
    // One integer draw in [min, max) from a source.
    struct SharedDraw {
        int operator()(int a, int b) const;
    };
    struct SeededDraw {
        iRandom& random;
        int operator()(int a, int b) const { return random.GetRandom(a, b); }
    };
    // The position the draw picks among the weights (the first whose running
    // sum is greater than the draw), or -1.
    template <tamrel_detail::WeightList W>
    static int WeightedIndex(const W& weights, int draw);
    template <class W>
    static int WeightSum(const W& weights);
    template <class Draw, class C>
    static Elem<C> PickUniform(Draw draw, const C& list);
    template <class Draw, class C, class W>
    static Elem<C> PickWeighted(Draw draw, const C& list, const W& weights, int total, int& select);
    template <class Draw, class C, class Out>
    static void PickMany(Draw draw, int count, const C& source, bool overlap, Out&& put);
    template <class Draw, class C, class W>
    static void PickManyWeighted(Draw draw, int count, const C& source, const W& weights, bool overlap,
                                 std::vector<Elem<C>>& out);
    template <class Draw, class D>
    static std::vector<typename D::mapped_type> PickFromDictionary(Draw draw, int count, const D& dic, bool overlap);

    static eng::Vector3 Horizontal(int angle);
    static eng::Vector3 Planar(int angle);
    static float CircleDistance(float radius);

    static std::string ParseUnitString(std::string_view t);
    static std::string ParseUnitStringP1(std::string_view t);
    static const std::vector<std::string>& Measures();
    static const char* FormatDateFM(bool _bFM) { return _bFM ? "{0:0}" : "{0:00}"; }
    static std::string UnitString(double value, int digits, bool oneDecimal);
    static std::string UnitString(std::string_view text, int digits, bool oneDecimal);
};

#include "framework/core/TamrelFunctionRandom.inl"
