/*
 * Checks parseCommandLine: each option sets the home folder or one Deployment field, fields not
 * given keep the defaults of Deployment{}, and leftover words are collected in rest.
 */
#include "platform/Deployment.h"

#include <gtest/gtest.h>

namespace yandrel {
namespace {

TEST(Deployment, CommandLineOverridesEachValueAndKeepsTheRest)
{
    const auto cl =
        parseCommandLine({"--home", "/tmp/p", "--default-host", "127.0.0.1:8080", "--booking-host", "127.0.0.1:8082",
                          "--booking-domain", "demo", "--plan-c-home", "http://127.0.0.1:8084/", "extra"});
    EXPECT_TRUE(cl.error.empty());
    EXPECT_EQ(cl.home, "/tmp/p");
    EXPECT_EQ(cl.deployment.defaultHost, "127.0.0.1:8080");
    EXPECT_EQ(cl.deployment.bookingHost, "127.0.0.1:8082");
    EXPECT_EQ(cl.deployment.bookingDomain, "demo");
    EXPECT_EQ(cl.deployment.planCHome, "http://127.0.0.1:8084/");
    EXPECT_EQ(cl.rest, std::vector<std::string>{"extra"});
    EXPECT_EQ(cl.deployment.titleHost, Deployment{}.titleHost);
}

TEST(Deployment, OptionWithoutValueIsReported)
{
    // A trailing option with no value fills error, while an empty command line leaves home unset.
    EXPECT_FALSE(parseCommandLine({"--home"}).error.empty());
    EXPECT_FALSE(parseCommandLine({}).home.has_value());
}

} // namespace
} // namespace yandrel
