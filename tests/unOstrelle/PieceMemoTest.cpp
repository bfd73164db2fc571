// The memo of piece verdicts: found again exactly as remembered across its growth, and
// started afresh at its bounds.
#include <gtest/gtest.h>

#include <string>

#include "unOstrelle/PieceMemo.h"

namespace {

/// The i-th test piece: short ones, and every fifth one longer than a slot holds.
std::string PieceFor(size_t i)
{
    return "piece," + std::to_string(i) + (i % 5 == 0 ? "-with-a-longer-tail" : "");
}

/// The verdict remembered for the i-th test piece: varied flags, and an entry that is "_", a part
/// of the piece, or other bytes.
TPieceVerdict VerdictFor(size_t i, std::string &entry)
{
    const std::string kinds[] = {"_", PieceFor(i).substr(1, 6), "entry" + std::to_string(i), ""};
    entry = kinds[i % 4];
    return TPieceVerdict{entry, i % 3 == 0, i % 2 == 1};
}

bool Remembered(const TPieceMemo &memo, const std::string &piece, TPieceVerdict &verdict)
{
    return memo.Find(piece, TPieceMemo::Hash(piece), verdict);
}

TEST(PieceMemoTest, FindsEveryPieceAsRememberedWhileGrowing)
{
    TPieceMemo memo;
    const size_t pieces = 20000;  // several doublings of the index
    for (size_t i = 0; i < pieces; ++i) {
        std::string entry;
        const TPieceVerdict verdict = VerdictFor(i, entry);
        const TPieceVerdict stored = memo.Remember(PieceFor(i), TPieceMemo::Hash(PieceFor(i)), verdict);
        EXPECT_EQ(stored.Entry, entry);
    }
    for (size_t i = 0; i < pieces; ++i) {
        SCOPED_TRACE(i);
        std::string entry;
        const TPieceVerdict expected = VerdictFor(i, entry);
        TPieceVerdict found;
        ASSERT_TRUE(Remembered(memo, PieceFor(i), found));
        EXPECT_EQ(found.Entry, expected.Entry);
        EXPECT_EQ(found.Contraction, expected.Contraction);
        EXPECT_EQ(found.IsNew, expected.IsNew);
    }
    TPieceVerdict found;
    EXPECT_FALSE(Remembered(memo, "piece,", found));
    EXPECT_FALSE(Remembered(memo, "piece,1" + std::string(1, '\0'), found));
    EXPECT_FALSE(Remembered(memo, "", found));
}

TEST(PieceMemoTest, TellsApartPiecesThatDifferInOneByteAtAnyLength)
{
    // Pieces up to a slot's size are compared as whole words: every byte must count, wherever it is.
    TPieceMemo memo;
    auto variant = [](size_t length, size_t at, char c) {
        std::string piece(length, 'a');
        piece[at] = c;
        return piece;
    };
    for (size_t length = 1; length <= 14; ++length)
        for (size_t at = 0; at < length; ++at) {
            const std::string piece = variant(length, at, 'b');
            memo.Remember(piece, TPieceMemo::Hash(piece), TPieceVerdict{piece, at % 2 == 1, length % 2 == 1});
        }
    for (size_t length = 1; length <= 14; ++length)
        for (size_t at = 0; at < length; ++at) {
            SCOPED_TRACE(std::to_string(length) + " " + std::to_string(at));
            TPieceVerdict found;
            ASSERT_TRUE(Remembered(memo, variant(length, at, 'b'), found));
            EXPECT_EQ(found.Entry, variant(length, at, 'b'));
            EXPECT_EQ(found.Contraction, at % 2 == 1);
            EXPECT_EQ(found.IsNew, length % 2 == 1);
            EXPECT_FALSE(Remembered(memo, variant(length, at, 'c'), found));
            EXPECT_FALSE(Remembered(memo, std::string(length, 'a'), found));
        }
}

TEST(PieceMemoTest, StartsAfreshAtItsBounds)
{
    struct TCase {
        const char *Name;
        size_t MaxRecords;
        size_t MaxArenaBytes;
    };
    const TCase cases[] = {{"records", 10, 1 << 20}, {"arena bytes", 1000, 200}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TPieceMemo memo(c.MaxRecords, c.MaxArenaBytes);
        TPieceVerdict found;
        size_t i = 0;
        // Remember pieces until the first one is forgotten: the memo has started afresh.
        for (; Remembered(memo, PieceFor(0), found) || i == 0; ++i) {
            ASSERT_LT(i, 1000u);
            std::string entry;
            memo.Remember(PieceFor(i), TPieceMemo::Hash(PieceFor(i)), VerdictFor(i, entry));
        }
        std::string entry;
        const TPieceVerdict expected = VerdictFor(i - 1, entry);
        ASSERT_TRUE(Remembered(memo, PieceFor(i - 1), found));
        EXPECT_EQ(found.Entry, expected.Entry);
        EXPECT_EQ(found.IsNew, expected.IsNew);
        EXPECT_FALSE(Remembered(memo, PieceFor(i - 2), found));
    }
}

TEST(PieceMemoTest, PieceTooLongForTheMemoIsAnsweredButNotRemembered)
{
    TPieceMemo memo(10, 64);
    const std::string piece(100, 'x');
    const std::string entry(90, 'x');
    const TPieceVerdict stored =
        memo.Remember(piece, TPieceMemo::Hash(piece), TPieceVerdict{entry, false, true});
    EXPECT_EQ(stored.Entry, entry);
    EXPECT_TRUE(stored.IsNew);
    TPieceVerdict found;
    EXPECT_FALSE(Remembered(memo, piece, found));
}

}  // namespace
