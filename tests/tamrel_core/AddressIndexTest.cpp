/*
 * Checks AddressIndex against std::map, used as the model, through a long random mix of sets and
 * erases, then checks the null, missing and repeated keys one by one.
 */
#include "framework/core/AddressIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

// Addresses a pool would see: objects of one size side by side, so their keys share most bits
// and crowd into runs of the table.
struct Item {
    char bytes[48];
};

TEST(AddressIndexTest, KeepsFindsAndRemovesLikeAMapThroughGrowthAndLongRuns) {
    // Sized once and never grown, so the element addresses used as keys stay valid.
    std::vector<Item> items(600);
    AddressIndex<int> index;
    std::map<const void*, int> expected;
    // The fixed seed repeats the same sequence on every run.
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        const void* key = &items[random() % items.size()];
        // Two of three outcomes set a key, so the table tends to fill rather than stay empty.
        switch (random() % 3) {
            case 0:
            case 1:
                index.Set(key, round);
                expected[key] = round;
                break;
            default: index.Erase(key); expected.erase(key);
        }
        if (round % 97 == 0) {
            ASSERT_EQ(index.size(), expected.size()) << "round " << round;
            // Goes over all items, not just stored ones, so erased keys must be missing as well.
            for (const Item& item : items) {
                const auto found = expected.find(&item);
                const int* value = index.Find(&item);
                ASSERT_EQ(value != nullptr, found != expected.end()) << "round " << round;
                if (value) ASSERT_EQ(*value, found->second);
            }
        }
    }
}

TEST(AddressIndexTest, NullAndMissingKeys) {
    AddressIndex<int> index;
    Item a, b;
    EXPECT_EQ(index.Find(&a), nullptr);  // empty: no table yet
    index.Erase(&a);
    // A null key is ignored: the size stays 0.
    index.Set(nullptr, 1);
    EXPECT_EQ(index.size(), 0u);
    index.Set(&a, 2);
    index.Set(&a, 3);
    EXPECT_EQ(index.size(), 1u);
    EXPECT_EQ(*index.Find(&a), 3);
    EXPECT_EQ(index.Find(&b), nullptr);
    EXPECT_EQ(index.Find(nullptr), nullptr);
    index.Erase(&b);
    EXPECT_EQ(index.size(), 1u);
}

}  // namespace
