// Random picks and shuffles of TamrelFunction (templates; included by
// TamrelFunction.h). Every algorithm is written once over a draw of an integer
// in [a, b), which is either the shared source or a seeded iRandom.

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace tamrel_detail {
// A working list kept per thread and element type, so repeated draws allocate
// nothing once it has held the longest source; a draw inside a draw (a
// callback that draws again) gets a list of its own.
template <class T>
class ScratchList {
public:
    ScratchList() : m_list(s_busy ? m_own : s_list) {
        if (&m_list == &s_list) s_busy = true;
        m_list.clear();
    }
    ~ScratchList() {
        if (&m_list == &s_list) s_busy = false;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    std::vector<T>& operator*() { return m_list; }
    // Room ahead for draws from sources of that many elements (a scene's load).
    static void Reserve(size_t count) { s_list.reserve(count); }

private:
    static inline thread_local std::vector<T> s_list;
    static inline thread_local bool s_busy = false;
    std::vector<T> m_own;
    std::vector<T>& m_list;
};
}  // namespace tamrel_detail

template <tamrel_detail::WeightList W>
int TamrelFunction::WeightedIndex(const W& weights, int draw) {
    // The first position whose running sum is greater than the draw: with
    // draws in [0, sum) every position wins exactly as many draw values as its
    // weight, and a position of weight 0 wins none.
    int64_t sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum > draw) return static_cast<int>(i);
    }
    return -1;
}

template <class Draw, class C>
TamrelFunction::Elem<C> TamrelFunction::PickUniform(Draw draw, const C& list) {
    if (list.size() == 0) return Elem<C>{};
    return list[static_cast<size_t>(draw(0, static_cast<int>(list.size())))];
}

template <class Draw, class C, class W>
TamrelFunction::Elem<C> TamrelFunction::PickWeighted(Draw draw, const C& list, const W& weights, int total,
                                                     int& select) {
    if (list.size() == 0 || weights.size() == 0) return Elem<C>{};
    const int index = WeightedIndex(weights, draw(0, total));
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return Elem<C>{};
    select = static_cast<int>(weights[index]);
    return list[index];
}

template <class W>
int TamrelFunction::WeightSum(const W& weights) {
    int64_t sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) sum += weights[i];
    return static_cast<int>(sum);
}

template <class Draw, class C, class Out>
void TamrelFunction::PickMany(Draw draw, int count, const C& source, bool overlap, Out&& put) {
    if (count < 1 || source.size() == 0) return;
    if (overlap) {
        for (int i = 0; i < count; ++i) put(PickUniform(draw, source));
        return;
    }
    tamrel_detail::ScratchList<Elem<C>> scratch;
    std::vector<Elem<C>>& work = *scratch;
    work.assign(source.begin(), source.end());
    for (int picks = 0; !work.empty() && picks < count; ++picks) {
        const int index = draw(0, static_cast<int>(work.size()));
        put(work[index]);
        work.erase(work.begin() + index);
    }
}

template <class Draw, class C, class W>
void TamrelFunction::PickManyWeighted(Draw draw, int count, const C& source, const W& weights, bool overlap,
                                      std::vector<Elem<C>>& out) {
    out.clear();
    if (count < 1 || source.size() == 0) return;
    if (overlap) {
        const int total = WeightSum(weights);
        for (int i = 0; i < count; ++i) {
            const int index = WeightedIndex(weights, draw(0, total));
            if (index >= 0 && static_cast<size_t>(index) < source.size()) out.push_back(source[index]);
        }
        return;
    }
    tamrel_detail::ScratchList<Elem<C>> itemScratch;
    tamrel_detail::ScratchList<int> weightScratch;
    std::vector<Elem<C>>& items = *itemScratch;
    std::vector<int>& itemWeights = *weightScratch;
    for (size_t i = 0; i < source.size(); ++i) {
        items.push_back(source[i]);
        itemWeights.push_back(i < weights.size() ? static_cast<int>(weights[i]) : 0);
    }
    while (!items.empty() && static_cast<int>(out.size()) < count) {
        const int index = WeightedIndex(itemWeights, draw(0, WeightSum(itemWeights)));
        // Only elements of weight 0 are left: none of them can be picked.
        if (index < 0) break;
        out.push_back(items[index]);
        items.erase(items.begin() + index);
        itemWeights.erase(itemWeights.begin() + index);
    }
}

template <class Draw, class D>
std::vector<typename D::mapped_type> TamrelFunction::PickFromDictionary(Draw draw, int count, const D& dic,
                                                                        bool overlap) {
    std::vector<typename D::mapped_type> values;
    std::vector<typename D::mapped_type> out;
    if (count < 1 || dic.size() == 0) return out;
    for (const auto& entry : dic) values.push_back(entry.second);
    PickMany(draw, count, values, overlap, [&](const auto& v) { out.push_back(v); });
    return out;
}

// ---- Public forms ---------------------------------------------------------------

template <tamrel_detail::PickList C>
TamrelFunction::Elem<C> TamrelFunction::Random(const C& _list) {
    return PickUniform(SharedDraw{}, _list);
}
template <tamrel_detail::PickList C>
TamrelFunction::Elem<C> TamrelFunction::Random(iRandom& _iRandom, const C& _list) {
    return PickUniform(SeededDraw{_iRandom}, _list);
}

template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
TamrelFunction::Elem<C> TamrelFunction::Random(const C& _list, const W& _arrWeight, int& _nSelectWeight) {
    return PickWeighted(SharedDraw{}, _list, _arrWeight, WeightSum(_arrWeight), _nSelectWeight);
}
template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
TamrelFunction::Elem<C> TamrelFunction::Random(iRandom& _iRandom, const C& _list, const W& _arrWeight,
                                               int& _nSelectWeight) {
    return PickWeighted(SeededDraw{_iRandom}, _list, _arrWeight, WeightSum(_arrWeight), _nSelectWeight);
}
template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
TamrelFunction::Elem<C> TamrelFunction::Random(const C& _list, const W& _arrWeight, int _nTotalWeight,
                                               int& _nSelectWeight) {
    return PickWeighted(SharedDraw{}, _list, _arrWeight, _nTotalWeight, _nSelectWeight);
}
template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
TamrelFunction::Elem<C> TamrelFunction::Random(iRandom& _iRandom, const C& _list, const W& _arrWeight,
                                               int _nTotalWeight, int& _nSelectWeight) {
    return PickWeighted(SeededDraw{_iRandom}, _list, _arrWeight, _nTotalWeight, _nSelectWeight);
}

template <tamrel_detail::PickList C>
std::vector<TamrelFunction::Elem<C>> TamrelFunction::RandomList(int _nCount, const C& _arr, bool _bOverlap) {
    std::vector<Elem<C>> out;
    RandomList(_nCount, _arr, out, _bOverlap);
    return out;
}
template <tamrel_detail::PickList C>
std::vector<TamrelFunction::Elem<C>> TamrelFunction::RandomList(iRandom& _iRandom, int _nCount, const C& _arr,
                                                                bool _bOverlap) {
    std::vector<Elem<C>> out;
    RandomList(_iRandom, _nCount, _arr, out, _bOverlap);
    return out;
}
template <tamrel_detail::PickList C>
void TamrelFunction::RandomList(int _nCount, const C& _arr, std::vector<Elem<C>>& _listRandom, bool _bOverlap) {
    _listRandom.clear();
    PickMany(SharedDraw{}, _nCount, _arr, _bOverlap, [&](const auto& v) { _listRandom.push_back(v); });
}
template <tamrel_detail::PickList C>
void TamrelFunction::RandomList(iRandom& _iRandom, int _nCount, const C& _arr, std::vector<Elem<C>>& _listRandom,
                                bool _bOverlap) {
    _listRandom.clear();
    PickMany(SeededDraw{_iRandom}, _nCount, _arr, _bOverlap, [&](const auto& v) { _listRandom.push_back(v); });
}

template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
std::vector<TamrelFunction::Elem<C>> TamrelFunction::RandomList(int _nCount, const C& _arr, const W& _arrWeight,
                                                                bool _bOverlap) {
    std::vector<Elem<C>> out;
    PickManyWeighted(SharedDraw{}, _nCount, _arr, _arrWeight, _bOverlap, out);
    return out;
}
template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
std::vector<TamrelFunction::Elem<C>> TamrelFunction::RandomList(iRandom& _iRandom, int _nCount, const C& _arr,
                                                                const W& _arrWeight, bool _bOverlap) {
    std::vector<Elem<C>> out;
    PickManyWeighted(SeededDraw{_iRandom}, _nCount, _arr, _arrWeight, _bOverlap, out);
    return out;
}
template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
void TamrelFunction::RandomList(int _nCount, const C& _arr, const W& _arrWeight, std::vector<Elem<C>>& _listRandom,
                                bool _bOverlap) {
    PickManyWeighted(SharedDraw{}, _nCount, _arr, _arrWeight, _bOverlap, _listRandom);
}
template <tamrel_detail::PickList C, tamrel_detail::WeightList W>
void TamrelFunction::RandomList(iRandom& _iRandom, int _nCount, const C& _arr, const W& _arrWeight,
                                std::vector<Elem<C>>& _listRandom, bool _bOverlap) {
    PickManyWeighted(SeededDraw{_iRandom}, _nCount, _arr, _arrWeight, _bOverlap, _listRandom);
}

template <tamrel_detail::PickDictionary D>
std::vector<typename D::mapped_type> TamrelFunction::RandomList(int _nCount, const D& _dic, bool _bOverlap) {
    return PickFromDictionary(SharedDraw{}, _nCount, _dic, _bOverlap);
}
template <tamrel_detail::PickDictionary D>
std::vector<typename D::mapped_type> TamrelFunction::RandomList(iRandom& _iRandom, int _nCount, const D& _dic,
                                                                bool _bOverlap) {
    return PickFromDictionary(SeededDraw{_iRandom}, _nCount, _dic, _bOverlap);
}

template <tamrel_detail::PickList C>
void TamrelFunction::RandomStack(int _nCount, const C& _arr, std::stack<Elem<C>>& _stackRandom, bool _bOverlap) {
    _stackRandom = {};
    PickMany(SharedDraw{}, _nCount, _arr, _bOverlap, [&](const auto& v) { _stackRandom.push(v); });
}
template <tamrel_detail::PickList C>
void TamrelFunction::RandomStack(iRandom& _iRandom, int _nCount, const C& _arr, std::stack<Elem<C>>& _stackRandom,
                                 bool _bOverlap) {
    _stackRandom = {};
    PickMany(SeededDraw{_iRandom}, _nCount, _arr, _bOverlap, [&](const auto& v) { _stackRandom.push(v); });
}

template <class T>
std::vector<T> TamrelFunction::Shuffle(const std::vector<T>& _source) {
    // Ordered by a fresh random identifier per element.
    std::vector<std::pair<eng::Guid, size_t>> keys;
    keys.reserve(_source.size());
    for (size_t i = 0; i < _source.size(); ++i) keys.emplace_back(eng::Guid::NewGuid(), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    out.reserve(_source.size());
    for (const auto& k : keys) out.push_back(_source[k.second]);
    return out;
}

template <tamrel_detail::PickDictionary D>
D TamrelFunction::Shuffle(const D& _source) {
    // A clock-seeded generator gives every entry a random key.
    eng::SubtractiveRandom generator = eng::SubtractiveRandom::FromClock();
    std::vector<std::pair<int32_t, typename D::const_iterator>> keys;
    for (auto it = _source.begin(); it != _source.end(); ++it) keys.emplace_back(generator.Next(), it);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    D out;
    for (const auto& k : keys)
        out.emplace(typename D::key_type(k.second->first), typename D::mapped_type(k.second->second));
    return out;
}
