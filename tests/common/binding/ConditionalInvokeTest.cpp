/*
 * Checks components that compare an incoming number with a threshold and then call an action or,
 * if enabled, an else action. Unless continuous is set, an invoker fires only once, and either
 * branch uses up that one call. The float tests record the calls as text, so a single comparison
 * covers the branch, the value and the order. The int test also checks that a log line comes
 * before the else action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/binding/FloatConditionalInvoke.h"
#include "common/binding/IntConditionalInvoke.h"
#include "support/World.h"

namespace {

using Ambergrid::Runtime::DataBinding::FloatConditionalInvoke;
using Ambergrid::Runtime::DataBinding::IntConditionalInvoke;
using Ambergrid::Runtime::DataBinding::InvokeCondition;

class ConditionalInvokeTest : public ::testing::Test {
protected:
    FloatConditionalInvoke* MakeFloat(InvokeCondition condition, float threshold, bool continuous,
                                      bool invokeElse) {
        auto* invoker = world.CreateWith<FloatConditionalInvoke>("Meter");
        invoker->condition = condition;
        invoker->threshold.constantValue = threshold;
        invoker->continuous = continuous;
        invoker->invokeElse = invokeElse;
        // The conversion to int drops decimals; the cases use whole numbers, so the recorded text
        // is exact.
        invoker->action.AddListener(
            [this](float v) { calls.push_back("then " + std::to_string(int(v))); });
        invoker->elseAction.AddListener(
            [this](float v) { calls.push_back("else " + std::to_string(int(v))); });
        return invoker;
    }

    testing_support::World world;
    std::vector<std::string> calls;
};

TEST_F(ConditionalInvokeTest, ThresholdCasesForFloats) {
    struct Case {
        InvokeCondition condition;
        bool continuous, invokeElse;
        std::vector<float> values;
        std::vector<std::string> expected;
    };
    // The threshold is 10 and the comparison is strict: 10 is neither greater nor less. In the
    // second case the ignored 10 does not use up the single call, so 11 still fires. In the
    // fourth, "else 9" does use it up, so 11 stays silent.
    const Case cases[] = {
        {InvokeCondition::GreaterThan, false, false, {11, 12}, {"then 11"}},
        {InvokeCondition::GreaterThan, false, false, {10, 11}, {"then 11"}},
        {InvokeCondition::GreaterThan, true, false, {11, 9, 12}, {"then 11", "then 12"}},
        {InvokeCondition::GreaterThan, false, true, {9, 11}, {"else 9"}},
        {InvokeCondition::LessThan, true, true, {9, 10, 11}, {"then 9", "else 10", "else 11"}},
    };
    for (const Case& c : cases) {
        // The recorder is shared by all invokers of the test, so it is emptied before each case.
        calls.clear();
        FloatConditionalInvoke* invoker = MakeFloat(c.condition, 10.0f, c.continuous, c.invokeElse);
        for (float v : c.values) invoker->OnValueChanged(v);
        EXPECT_EQ(calls, c.expected) << testing::PrintToString(c.values);
        EXPECT_EQ(invoker->lastVal, c.values.back()) << "remembered even when ignored";
    }
    calls.clear();
    MakeFloat(InvokeCondition::GreaterThan, 10.0f, false, false)->OnValueChanged(11);
    EXPECT_EQ(calls, std::vector<std::string>{"then 11"}) << "ints are forwarded";
}

TEST_F(ConditionalInvokeTest, TheIntElseBranchLogsTheObjectFirst) {
    auto* invoker = world.CreateWith<IntConditionalInvoke>("Gate 3");
    invoker->threshold.constantValue = 5;
    invoker->invokeElse = true;
    // Stays at -1 until the else action runs. The listener samples the log at that moment, so a 1
    // proves that the line was already written.
    int logLinesAtElse = -1;
    invoker->elseAction.AddListener(
        [&](int) { logLinesAtElse = world.log().Count(engine::LogLevel::Info, "Else Gate 3"); });
    // The float overload of the int invoker neither fires nor uses up the single call, as
    // shouldInvoke shows below.
    invoker->OnValueChanged(2.0f);
    EXPECT_EQ(logLinesAtElse, -1) << "floats are ignored";
    EXPECT_TRUE(invoker->shouldInvoke);
    // 3 does not meet the default condition against 5, so the else branch runs. That was the one
    // call allowed, and shouldInvoke turns false.
    invoker->OnValueChanged(3);
    EXPECT_EQ(logLinesAtElse, 1);
    EXPECT_FALSE(invoker->shouldInvoke);
}

}  // namespace
