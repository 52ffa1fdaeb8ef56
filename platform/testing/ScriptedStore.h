#pragma once
// A store whose outcomes a test scripts: every purchase waits until the test
// approves (with a receipt), cancels, fails or leaves it unanswered; the
// pending list and the finished receipts are the test's to read and set.

#include <string>
#include <utility>
#include <vector>

#include "platform/Store.h"

namespace eng::test {

class ScriptedStore : public IStore {
public:
    void Purchase(const StoreProduct& product, Done done) override {
        purchases.push_back(product);
        m_waiting.push_back(std::move(done));
    }
    void ListPending(PendingDone done) override { done(pending); }
    void Finish(const std::string& receiptId, bool refund) override { finished.emplace_back(receiptId, refund); }
    void Update(float) override {}

    // Answers the oldest waiting purchase; false when none waits.
    bool Approve(const std::string& receipt) { return Answer({StoreOutcome::Kind::Receipt, receipt, ""}); }
    bool Cancel() { return Answer({StoreOutcome::Kind::Cancelled, "", ""}); }
    bool Fail(const std::string& reason) { return Answer({StoreOutcome::Kind::Failed, "", reason}); }
    size_t waiting() const { return m_waiting.size(); }

    std::vector<StoreProduct> purchases;
    std::vector<std::string> pending;
    std::vector<std::pair<std::string, bool>> finished;  // receipt id, refunded

private:
    bool Answer(const StoreOutcome& outcome) {
        if (m_waiting.empty()) return false;
        Done done = std::move(m_waiting.front());
        m_waiting.erase(m_waiting.begin());
        done(outcome);
        return true;
    }
    std::vector<Done> m_waiting;
};

}  // namespace eng::test
