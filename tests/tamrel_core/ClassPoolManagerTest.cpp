#include <gtest/gtest.h>

#include "framework/core/ClassPoolManager.h"

namespace {

struct Item {
    int value = 0;
};

TEST(ClassPoolManagerTest, ReusesTheLastRecycledFirst) {
    ClassPoolManager<Item> pool;
    auto a = pool.Pop(), b = pool.Pop(), c = pool.Pop();
    b->value = 7;
    EXPECT_EQ(pool.GetActiveFirst(), a);
    EXPECT_EQ(pool.GetActiveAt(2), c);

    pool.Init();
    EXPECT_EQ(pool.GetActiveCount(), 0);
    EXPECT_EQ(pool.Pop(), c);
    EXPECT_EQ(pool.Pop(), b);
    EXPECT_EQ(pool.Pop(), a);
    // The pool never resets what it recycles.
    EXPECT_EQ(b->value, 7);
    EXPECT_EQ(pool.GetActiveList(), (std::vector<std::shared_ptr<Item>>{c, b, a}));
}

TEST(ClassPoolManagerTest, RemoveForgetsAndRemoveAtRecycles) {
    ClassPoolManager<Item> pool;
    auto a = pool.Pop(), b = pool.Pop(), c = pool.Pop();

    pool.Remove(b);
    EXPECT_EQ(pool.GetActiveList(), (std::vector<std::shared_ptr<Item>>{a, c}));
    pool.Remove(b);  // not active any more: nothing happens
    EXPECT_EQ(pool.GetActiveCount(), 2);

    pool.RemoveAt(0);
    EXPECT_EQ(pool.GetActiveList(), (std::vector<std::shared_ptr<Item>>{c}));
    pool.RemoveAt(1);  // past the end
    EXPECT_EQ(pool.GetActiveAt(1), nullptr);
    EXPECT_EQ(pool.GetActiveCount(), 1);

    EXPECT_EQ(pool.Pop(), a);
    auto fresh = pool.Pop();
    EXPECT_NE(fresh, b);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, c);
}

TEST(ClassPoolManagerTest, FactoryMakesNewObjectsOnlyWhenNoneWaits) {
    ClassPoolManager<Item> pool;
    int made = 0;
    pool.SetEvent([&made] {
        ++made;
        auto item = std::make_shared<Item>();
        item->value = 100 + made;
        return item;
    });
    auto a = pool.Pop();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a->value, 101);
    pool.RemoveAt(0);
    EXPECT_EQ(pool.Pop(), a);
    EXPECT_EQ(made, 1);

    pool.SetEvent(nullptr);
    EXPECT_EQ(pool.Pop()->value, 0);

    ClassPoolManager<Item> empty;
    empty.Init();
    EXPECT_EQ(empty.GetActiveFirst(), nullptr);
}

TEST(ClassPoolManagerTest, AnObjectIsNeverHandedOutTwice) {
    ClassPoolManager<Item> pool;
    auto shared = std::make_shared<Item>();
    // A factory that keeps handing back one object it already gave.
    pool.SetEvent([shared] { return shared; });
    auto first = pool.Pop();
    auto second = pool.Pop();
    EXPECT_EQ(first, shared);
    EXPECT_NE(second, shared);

    // A caller that puts a recycled object back in the active list: recycling
    // it a second time does nothing.
    pool.RemoveAt(0);
    pool.GetActiveList().push_back(shared);
    pool.Init();
    auto x = pool.Pop(), y = pool.Pop(), z = pool.Pop();
    EXPECT_TRUE(x != y && y != z && x != z);
}

}  // namespace

TEST(ClassPoolManagerTest, RecycledInPlaceSlotsCloseOnceHalfTheListOrWhenFull) {
    ClassPoolManager<Item> pool;
    pool.Reserve(8);
    std::vector<std::shared_ptr<Item>> taken;
    for (int i = 0; i < 6; ++i) taken.push_back(pool.Pop());
    pool.RecycleAt(1);
    pool.RecycleAt(1);  // already emptied: nothing
    pool.RecycleAt(4);
    EXPECT_EQ(pool.GetActiveCount(), 4);
    EXPECT_EQ(pool.GetHoleCount(), 2u);
    EXPECT_EQ(pool.GetMadeCount(), 8u);
    pool.CompactSparse();  // 2 of 6: kept
    EXPECT_EQ(pool.GetActiveList().size(), 6u);
    pool.RecycleAt(0);
    pool.CompactSparse();  // 3 of 6: closed, the order kept
    EXPECT_EQ(pool.GetActiveList(), (std::vector<std::shared_ptr<Item>>{taken[2], taken[3], taken[5]}));
    EXPECT_EQ(pool.GetHoleCount(), 0u);
    // A full list closes a single gap, so the next take does not make it grow.
    for (int i = 0; i < 5; ++i) pool.Pop();
    ASSERT_EQ(pool.GetActiveList().size(), pool.GetActiveList().capacity());
    pool.RecycleAt(7);
    pool.CompactSparse();
    EXPECT_EQ(pool.GetActiveList().size(), 7u);
    pool.RecycleAt(0);
    pool.RemoveAt(0);  // an emptied slot removed is no gap any more
    EXPECT_EQ(pool.GetHoleCount(), 0u);
    EXPECT_EQ(pool.GetActiveCount(), 6);
}
