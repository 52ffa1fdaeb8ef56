#pragma once
// A small template store built in code for the data index tests, with the
// index's static state forgotten after each test.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataRows.h"
#include "platform/testing/TestEngine.h"

namespace qldatatest {

using tamrelData::rtDataEnum::TABLE;
namespace CommDefine = tamrelData::CommDefine;

class QLDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine = std::make_unique<eng::test::TestEngine>();
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        tamrelData::theManagerData::Instance().Init(std::make_unique<tamrelData::rtDataMethod>());
    }
    void TearDown() override {
        QLDataManager::Clear();
        TamrelDataManager::Unload();
    }

    // A new row of the table, filled by the given function.
    template <class T>
    T* Add(TABLE table, int32_t index, const std::function<void(T&)>& fill = {}) {
        T* row = QLDataManager::GetMethod()->AllocRow<T>(table, index);
        if (fill) fill(*row);
        return row;
    }

    eng::LogCapture& Log() { return m_engine->log(); }

    std::unique_ptr<eng::test::TestEngine> m_engine;
};

}  // namespace qldatatest
