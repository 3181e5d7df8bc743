#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "e2e/ProgramSession.h"

namespace yandrel::e2e {

// A suite whose steps share one run of the program, as one working session of an agent: the
// steps run in the order they are written, each checking what the agent sees after its own
// action. Starting the program once per suite keeps the label fast; a step that depends on
// an earlier one says so in its name and comment.
//
// Each suite derives its own fixture and calls start() from SetUpTestSuite().
class SessionSuite : public ::testing::Test {
protected:
    static void start(const SessionOptions& options)
    {
        try {
            session_ = std::make_unique<ProgramSession>(options);
        } catch (const std::exception& e) {
            startError_ = e.what();
        }
    }
    static void TearDownTestSuite() { session_.reset(); }

    void SetUp() override { ASSERT_TRUE(session_) << "the program did not start: " << startError_; }

    static ProgramSession& session() { return *session_; }

    static inline std::unique_ptr<ProgramSession> session_;
    static inline std::string startError_;
};

} // namespace yandrel::e2e
