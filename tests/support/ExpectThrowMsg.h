// EXPECT_THROW_MSG(statement, ErrorType, message): a GoogleTest check that `statement` raises
// `ErrorType` whose what() is exactly `message`. Raising nothing, another type or another message
// fails the test (non-fatally), naming the statement and what it did instead.
#pragma once

#include <exception>
#include <string>

#include <gtest/gtest.h>

namespace test_support {

template <typename TError, typename TStatement>
::testing::AssertionResult ThrowsMessage(TStatement statement, const std::string &message, const char *text,
                                         const char *errorType)
{
    try {
        statement();
    } catch (const TError &error) {
        if (message == error.what())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << text << " raises " << errorType << " with the message\n  \""
                                             << error.what() << "\"\nnot\n  \"" << message << "\"";
    } catch (const std::exception &error) {
        return ::testing::AssertionFailure()
            << text << " raises another type than " << errorType << ": \"" << error.what() << "\"";
    } catch (...) {
        return ::testing::AssertionFailure() << text << " raises something that is not a std::exception";
    }
    return ::testing::AssertionFailure()
        << text << " raises nothing, not " << errorType << " \"" << message << "\"";
}

}  // namespace test_support

#define EXPECT_THROW_MSG(statement, ErrorType, message)                                                      \
    EXPECT_TRUE(                                                                                             \
        ::test_support::ThrowsMessage<ErrorType>([&] { statement; }, (message), #statement, #ErrorType))
