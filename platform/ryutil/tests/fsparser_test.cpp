// The character-driven parser base, driven by a word splitter.
#include "platform/ryutil/ryfsparser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {
// States: 0 in a word, 1 between words; a "#" drops the word it is in.
class WordParser : public RyFiniteStateParser {
public:
    std::vector<std::string> words;
    // The state passed to each call, kept so that the test can check the first one and the number
    // of calls.
    std::vector<int> states;

protected:
    int HandleChar(char c, int iState) override
    {
        states.push_back(iState);
        if (c == '#') {
            // Drops what the token has collected, so "ab#cd" gives only "cd".
            ResetToken();
            return 1;
        }
        // The cast matters because isalnum is undefined for negative values other than EOF.
        bool fWord = std::isalnum(static_cast<unsigned char>(c)) != 0;
        // The first call comes with state -1, which counts as between words, so a word may begin
        // at the first character.
        if (fWord && iState != 0) {
            StartToken();
            return 0;
        }
        // The final zero is no word character, so it also ends a word that runs to the end of the
        // input.
        if (!fWord && iState == 0) {
            EndToken();
            return 1;
        }
        // For empty input only the final zero arrives, and -1 is returned unchanged.
        return iState;
    }
    void FlushToken(const RyString& strToken) override { words.push_back(strToken.str()); }
};
} // namespace

TEST(RyFiniteStateParser, TokensAndStates)
{
    struct Case {
        const char* input;
        std::vector<std::string> words;
        int last;
    };
    const Case cases[] = {
        {"", {}, -1},
        {"ab  cd e", {"ab", "cd", "e"}, 1},
        {"  x", {"x"}, 1},
        {"ab#cd ef", {"cd", "ef"}, 1},
    };
    for (const Case& c : cases) {
        WordParser parser;
        parser.SetInput(c.input);
        EXPECT_EQ(parser.Parse(), c.last) << c.input;
        EXPECT_EQ(parser.words, c.words) << c.input;
        ASSERT_FALSE(parser.states.empty());
        EXPECT_EQ(parser.states.front(), -1) << c.input;
        EXPECT_EQ(parser.states.size(), std::string(c.input).size() + 1) << c.input;
    }
    WordParser parser;
    parser.SetInput("one");
    EXPECT_EQ(parser.Parse(), 1);
    parser.SetInput("two three");
    parser.Parse();
    // The vector is not emptied between inputs, so it holds the words of both.
    EXPECT_EQ(parser.words, (std::vector<std::string>{"one", "two", "three"}));
}

namespace {
// Quoted texts: state 0 outside, 1 inside quotes, 2 after a backslash inside. The quotes and
// the backslashes are left out of the token.
class QuoteParser : public RyFiniteStateParser {
public:
    std::vector<std::string> texts;
    std::string seen;

protected:
    int HandleChar(char c, int iState) override
    {
        // The final zero is recorded as "$" to make it visible in the comparison.
        seen += c == '\0' ? '$' : c;
        switch (iState) {
        case 1:
            if (c == '\\') {
                // State 2 takes the next character as text whatever it is, so a\"b inside quotes
                // gives a"b.
                SkipThisCharacter();
                return 2;
            }
            // A text left open ends with the input.
            if (c == '"' || c == '\0') {
                EndToken();
                return 0;
            }
            return 1;
        // Input that stops right after a backslash still delivers the text before it.
        case 2: return c == '\0' ? (EndToken(), 0) : 1;
        default:
            if (c == '"') {
                // The token is started at the quote and the quote then skipped, so "" delivers an
                // empty text rather than none.
                StartToken();
                SkipThisCharacter();
                return 1;
            }
            return 0;
        }
    }
    void FlushToken(const RyString& strToken) override { texts.push_back(strToken.str()); }
};
} // namespace

TEST(RyFiniteStateParser, SkippedCharactersAreLeftOutOfTheToken)
{
    struct Case {
        const char* input;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {R"(say "hi" now)", {"hi"}}, {R"("a\"b" "")", {"a\"b", ""}}, {R"("\\x)", {"\\x"}},
        {R"("open)", {"open"}},      {R"("end\)", {"end"}},
    };
    for (const Case& c : cases) {
        QuoteParser parser;
        parser.SetInput(c.input);
        parser.Parse();
        EXPECT_EQ(parser.texts, c.texts) << c.input;
        EXPECT_EQ(parser.seen, std::string(c.input) + "$") << "every character and the final zero";
    }
}
