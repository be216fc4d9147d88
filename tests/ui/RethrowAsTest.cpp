/*
 * Checks that RethrowAs passes the body's return value through. It also checks that RethrowAs
 * turns any thrown exception into a runtime_error reading the operation name, followed by ": " and
 * the original message when the exception had one.
 */
#include "ui/RethrowAs.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string MessageOf(void (*body)()) {
    try {
        RethrowAs("Window::Init", body);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "nothing thrown";
}

TEST(RethrowAs, NamesTheOperationAndKeepsTheOriginalText) {
    EXPECT_EQ(MessageOf([] { throw std::out_of_range("no control closebtn"); }),
              "Window::Init: no control closebtn");
    EXPECT_EQ(MessageOf([] { throw 42; }), "Window::Init");
}

TEST(RethrowAs, PassesTheBodysValueThrough) {
    EXPECT_EQ(RethrowAs("Window::GetSkinFile", [] { return std::string("main.xml"); }), "main.xml");
}

}  // namespace
