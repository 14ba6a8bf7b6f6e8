// The browser service: which addresses may reach the desktop's opener.
#include <gtest/gtest.h>

#include "platform/device.h"

// The opener is a shell script: only an http or https address with a host, holding nothing but
// the characters an address may hold, is passed on.
TEST(Browser, OpensOnlyWellFormedWebAddresses) {
    struct Case {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://example.com/placeholder/store/5-this-game", true},
        {"http://example.com", true},
        {"https://user@example.com:8080/a?b=c&d=e#top", true},
        {"https://[2001:db8::1]/x", true},
        {"https://example.com/a%20b~_.-!$'()*+,;=", true},
        {"ftp://example.com/", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:443/", false},
        {"https://user@/", false},
        {"https://[]/", false},
        {"https://example.com/a b", false},
        {"https://example.com/`id`", false},
        {"https://example.com/\"q\"", false},
        {"https://example.com/<x>", false},
        {"https://example.com/a\\b", false},
        {"https://example.com/{x}|^", false},
        {"https://example.com/\n", false},
        {"https://example.com/caf\xc3\xa9", false},
        {"https://example.com/100%", false},
        {"https://example.com/%zz", false},
    };
    for (auto& c : cases) {
        plat::DeviceLog log;
        plat::Browser browser(log);
        std::vector<std::string> opened;
        browser.opener = [&](const std::string& a) { opened.push_back(a); };
        EXPECT_EQ(browser.open(c.address), c.opens) << c.address;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.address;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind(c.opens ? "browser: open " : "browser: refused", 0), 0u) << log.lines()[0];
    }
}
