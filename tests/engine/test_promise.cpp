// Main-thread promises: when handlers run, chaining, first settlement wins, failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Promise.h"

using namespace engine;

TEST(Promise, HandlersRunInsideResolveInOrderOrAtOnceWhenSettled) {
    LogCapture log;
    std::vector<std::string> calls;
    Promise<void> p;
    Promise<void> copy = p;  // a handle to the same state
    p.Then([&] { calls.push_back("first"); });
    p.Then([&] {
        calls.push_back("second");
        // Attached while settling: the promise is already resolved, so it runs right here.
        p.Then([&] { calls.push_back("nested"); });
    });
    p.Then([&] { calls.push_back("third"); });
    EXPECT_TRUE(calls.empty());
    // Resolving through the copy runs the handlers attached through p, because both handles point
    // at one shared state. The handlers run inside this call, so calls is already full on the next
    // line.
    copy.Resolve();
    // "nested" comes before "third" because it is attached when the state already counts as
    // resolved, so it runs on the spot instead of joining the end of the waiting handlers.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "nested", "third"}));
    EXPECT_TRUE(p.IsResolved());

    calls.clear();
    p.Then([&] { calls.push_back("late"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));

    auto rejected = Promise<int>::Rejected("no");
    // The promise is already rejected, so Catch runs its handler before returning and the next
    // line can read the result.
    rejected.Catch([&](const std::string& reason) { calls.push_back("caught " + reason); });
    EXPECT_EQ(calls.back(), "caught no");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Promise, ChainsValuesAndFlattensReturnedPromises) {
    Promise<int> source;
    Promise<std::string> inner;
    std::string seen;
    // The first handler turns 21 into 42. The second returns a promise, and chained takes that
    // promise's value type, so it is a promise of a string and not a promise of a promise.
    Promise<std::string> chained = source.Then([](int v) { return v * 2; })
                                       .Then([&](int v) {
                                           seen = std::to_string(v);
                                           return inner;
                                       });
    Promise<void> done = chained.Then([&](const std::string& s) { seen += "+" + s; });
    source.Resolve(21);
    EXPECT_EQ(seen, "42");
    // The second handler has run by now, as seen shows, yet its chain stays open until inner
    // settles. The handler behind done therefore adds "+inner" only after inner.Resolve.
    EXPECT_TRUE(chained.IsPending());  // waits for the promise the handler returned
    inner.Resolve("inner");
    EXPECT_EQ(seen, "42+inner");
    EXPECT_EQ(chained.Value(), "inner");
    EXPECT_TRUE(done.IsResolved());

    // A promise returned by a handler that rejects rejects the chain.
    auto failed = Promise<void>::Resolved().Then([] { return Promise<int>::Rejected("inner failed"); });
    EXPECT_TRUE(failed.IsRejected());
    EXPECT_EQ(failed.Reason(), "inner failed");
}

TEST(Promise, RejectionSkipsResolvedHandlersUntilHandled) {
    LogCapture log;
    Promise<int> source;
    std::vector<std::string> calls;
    // The rejection passes both Then handlers without calling them and reaches the Catch. Its
    // return value 7 counts as a recovery, so the last promise resolves with 7.
    auto recovered = source.Then([&](int) { calls.push_back("skipped"); return 1; })
                         .Then([&](int) { calls.push_back("skipped too"); return 2; })
                         .Catch([&](const std::string& reason) {
                             calls.push_back("caught " + reason);
                             return 7;
                         });
    // The second argument handles the rejection. It returns normally, so both ends up resolved
    // although source was rejected.
    auto both = source.Then([&](int) { calls.push_back("resolved"); },
                            [&](const std::string& reason) { calls.push_back("rejected " + reason); });
    source.Reject("offline");
    // Handlers on source run in the order they were attached, and the first chain is followed down
    // to its Catch before the second handler gets its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"caught offline", "rejected offline"}));
    EXPECT_TRUE(recovered.IsResolved());
    EXPECT_EQ(recovered.Value(), 7);
    EXPECT_TRUE(both.IsResolved());

    // A Catch on a resolved promise passes the value on untouched.
    auto passed = Promise<int>::Resolved(5).Catch([](const std::string&) { return 0; });
    // The handler would have returned 0, so reading 5 shows that it did not run.
    EXPECT_EQ(passed.Value(), 5);

    // Nobody handles this one: nothing is logged.
    Promise<void>::Rejected("ignored").Then([] {});
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Promise, FirstSettlementWinsWithAWarning) {
    LogCapture log;
    Promise<int> p;
    int hits = 0;
    // The handler adds rather than assigns, so a second run would show: 1 + 2 would give 3.
    p.Then([&](int v) { hits += v; });
    p.Resolve(1);
    p.Resolve(2);
    p.Reject("late");
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(p.IsResolved());
    EXPECT_EQ(p.Value(), 1);
    // One warning comes from Resolve(2) and the other from Reject("late"); the first settlement
    // logs none.
    EXPECT_EQ(log.Count("settled twice"), 2u);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Warning);
}

TEST(Promise, ThrowingHandlerIsLoggedAndRejectsOnlyItsChain) {
    LogCapture log;
    Promise<void> p;
    std::string reason;
    bool otherRan = false;
    p.Then([] { throw std::runtime_error("handler broke"); })
        .Catch([&](const std::string& r) { reason = r; });
    // This handler hangs on p itself and not on the throwing handler's chain. p stays resolved, so
    // the throw before it does not stop it.
    p.Then([&] { otherRan = true; });
    p.Resolve();
    EXPECT_EQ(reason, "handler broke");
    EXPECT_TRUE(otherRan);
    // ASSERT ends the test here if the log is empty, so the index on the next line stays in range.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("handler broke"));

    // A throwing rejection handler rejects its chain too, and an exception_ptr gives its message.
    Promise<void> q;
    auto chained = q.Then([] {}, [](const std::string&) { throw std::logic_error("catch broke"); });
    q.Reject(std::make_exception_ptr(std::runtime_error("from exception")));
    EXPECT_EQ(q.Reason(), "from exception");
    EXPECT_TRUE(chained.IsRejected());
    // Each promise in a chain holds its own reason: q keeps the one it was rejected with, and
    // chained gets the message thrown by its handler.
    EXPECT_EQ(chained.Reason(), "catch broke");
}
