/*
 * Checks how a multipart/form-data body is cut into name and value pairs, and how the boundary
 * between them is read from a Content-Type value. A malformed body gives an empty result, which is
 * distinct from a well-formed body that holds no fields.
 */
#include <gtest/gtest.h>

#include "tools/backend/FormBody.h"

namespace {

using backend::FormBody;

TEST(FormBodyTest, ReadsFieldsInOrderWithOrWithoutABreakAfterTheClosingBoundary) {
    // The value of a has a line break of its own, so just the CRLF before a boundary line may be
    // dropped. The names run b, then a, so a parser that sorted its fields would fail here.
    const std::string parts = "--B\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\nx\r\n"
                              "--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n2\r\n--B--";
    for (const std::string& body : {parts, parts + "\r\n"}) {
        auto fields = FormBody::Parse(body, "B");
        ASSERT_TRUE(fields);
        ASSERT_EQ(fields->size(), 2u);
        EXPECT_EQ((*fields)[0], (std::pair<std::string, std::string>{"b", "x"}));
        EXPECT_EQ((*fields)[1], (std::pair<std::string, std::string>{"a", "1\r\n2"}));
    }
}

TEST(FormBodyTest, RefusesBodiesThatAreNotSuchAForm) {
    const char* cases[] = {
            "",
            "--C\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--C--",  // other boundary
            "--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1",             // never closed
            "--B\r\nContent-Type: text/plain\r\n\r\n1\r\n--B--",                    // no field name
            "--B\r\nContent-Disposition: form-data; name=\"a\"\r\n1\r\n--B--",       // no blank line
    };
    for (const char* body : cases) EXPECT_FALSE(FormBody::Parse(body, "B")) << body;
    EXPECT_TRUE(FormBody::Parse("--B--", "B"));  // no fields at all
}

TEST(FormBodyTest, TakesTheBoundaryFromTheContentType) {
    EXPECT_EQ(FormBody::Boundary("multipart/form-data; boundary=---------------------------8de4"),
              "---------------------------8de4");
    // The quotes go, the space between them stays, and the charset parameter after them is no part
    // of the boundary.
    EXPECT_EQ(FormBody::Boundary("multipart/form-data; boundary=\"q r\"; charset=utf-8"), "q r");
    EXPECT_EQ(FormBody::Boundary("multipart/form-data"), "");
}

}  // namespace
