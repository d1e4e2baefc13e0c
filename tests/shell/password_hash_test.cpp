#include "shell/security/password_hash.h"

#include "shell_test_support.h"

#include <gtest/gtest.h>

namespace {
constexpr int kTestIterations = 1000; // the count travels in the text, so tests may stay cheap
}

TEST(PasswordHash, SaltedHashVerifiesOnlyTheRightPassword)
{
    const std::string a = HashPassword("Tr0ub4dor&3", kTestIterations);
    const std::string b = HashPassword("Tr0ub4dor&3", kTestIterations);
    EXPECT_NE(a, b);
    EXPECT_GT(a.size(), 32u);
    EXPECT_EQ(a.rfind("$pbkdf2-sha256$i=1000$", 0), 0u) << a;
    EXPECT_TRUE(VerifyPasswordHash(a, "Tr0ub4dor&3"));
    EXPECT_TRUE(VerifyPasswordHash(b, "Tr0ub4dor&3"));
    EXPECT_FALSE(VerifyPasswordHash(a, "tr0ub4dor&3"));
    EXPECT_FALSE(VerifyPasswordHash(a, "Tr0ub4dor&"));
    EXPECT_FALSE(VerifyPasswordHash(a, ""));

    const std::string empty = HashPassword("", kTestIterations);
    EXPECT_TRUE(VerifyPasswordHash(empty, ""));
    EXPECT_FALSE(VerifyPasswordHash(empty, " "));
}

TEST(PasswordHash, ProductionCostIsTheDefault)
{
    const std::string h = HashPassword("x");
    EXPECT_EQ(h.rfind("$pbkdf2-sha256$i=" + std::to_string(kPasswordIterations) + "$", 0), 0u);
}

TEST(PasswordHash, PythonHashlibAgreesWithTheDigest)
{
    const std::string h = HashPassword("caf\xc3\xa9 engraver", kTestIterations);
    const std::string out = RunPython(
        "import base64,hashlib,sys\n"
        "_,scheme,it,salt,dig=sys.argv[1].split('$')\n"
        "pad=lambda s:s+'='*(-len(s)%4)\n"
        "d=hashlib.pbkdf2_hmac('sha256','caf\\u00e9 engraver'.encode(),base64.b64decode(pad(salt)),int(it[2:]),32)\n"
        "print(scheme, d==base64.b64decode(pad(dig)))\n",
        h);
    EXPECT_EQ(out, "pbkdf2-sha256 True\n");
}

TEST(PasswordHash, MalformedTextNeverMatches)
{
    const std::string good = HashPassword("pw", kTestIterations);
    const size_t salt = good.find('$', 17);
    const size_t digest = good.find('$', salt + 1);
    const std::string cases[] = {
        "",
        "pw",
        "$pbkdf2-sha1$i=1000" + good.substr(salt),
        "$pbkdf2-sha256$i=" + good.substr(salt),                       // no count
        "$pbkdf2-sha256$i=0" + good.substr(salt),                      // zero count
        "$pbkdf2-sha256$i=01000" + good.substr(salt),                  // leading zero
        "$pbkdf2-sha256$i=-1000" + good.substr(salt),
        "$pbkdf2-sha256$i=999999999999" + good.substr(salt),           // absurd count
        "$pbkdf2-sha256$i=1000x" + good.substr(salt),
        good.substr(0, digest),                                        // no digest
        good.substr(0, good.size() - 1),                               // digest one short
        good + "A",                                                    // digest too long
        good.substr(0, salt + 1) + "!!!!" + good.substr(salt + 5),     // bad salt characters
        good.substr(0, salt) + "$" + good.substr(digest),              // empty salt
        std::string(good).replace(good.size() - 3, 1, "*"),            // bad digest character
    };
    for (const std::string& text : cases)
        EXPECT_FALSE(VerifyPasswordHash(text, "pw")) << text;
    EXPECT_TRUE(VerifyPasswordHash(good, "pw"));
}
