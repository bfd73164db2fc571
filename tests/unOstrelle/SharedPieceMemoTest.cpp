// The piece memo that marking threads share: found again exactly as remembered, by every thread,
// while several threads remember the same and different pieces at once; full tables and arenas
// refuse pieces without losing those they hold. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "unOstrelle/PieceMemo.h"
#include "unOstrelle/SharedPieceMemo.h"

namespace {

struct TMemoCase {
    std::string Piece;
    std::string Entry;
    bool Contraction;
    bool IsNew;
};

/// Pieces held in a slot and in the arena: entries that are "_", empty, a part of the piece or
/// other bytes, pieces of 12 and 13 bytes and with a zero byte.
const std::vector<TMemoCase> &Cases()
{
    static const std::vector<TMemoCase> cases = {
        {"word", "word", false, true},
        {"(word)", "word", false, false},
        {"can't", "_", true, false},
        {"", "", false, false},
        {"twelve-bytes", "twelve", false, true},
        {"thirteen-byte", "thirteen", false, true},
        {"a-much-longer-piece-than-a-slot", "longer", true, true},
        {"short", "other bytes", false, true},
        {std::string("nul\0byte", 8), "byte", false, true},
        {"\xC9t\xC9", "t", false, true},
    };
    return cases;
}

void ExpectVerdict(const TPieceVerdict &verdict, const TMemoCase &c)
{
    EXPECT_EQ(verdict.Entry, c.Entry);
    EXPECT_EQ(verdict.Contraction, c.Contraction);
    EXPECT_EQ(verdict.IsNew, c.IsNew);
}

bool Find(const TSharedPieceMemo &memo, const std::string &piece, TPieceVerdict &verdict)
{
    return memo.Find(piece, TPieceMemo::Hash(piece), verdict);
}

bool Remember(TSharedPieceMemo &memo, const TMemoCase &c, TPieceVerdict &stored)
{
    return memo.Remember(c.Piece, TPieceMemo::Hash(c.Piece), TPieceVerdict{c.Entry, c.Contraction, c.IsNew},
                         stored);
}

TEST(SharedPieceMemoTest, FindsEveryKindOfPieceAsRememberedAndNoOther)
{
    TSharedPieceMemo memo(64, 1024);
    for (const TMemoCase &c : Cases()) {
        SCOPED_TRACE(c.Piece);
        TPieceVerdict found;
        EXPECT_FALSE(Find(memo, c.Piece, found));
        TPieceVerdict stored;
        ASSERT_TRUE(Remember(memo, c, stored));
        ExpectVerdict(stored, c);
    }
    for (const TMemoCase &c : Cases()) {
        SCOPED_TRACE(c.Piece);
        TPieceVerdict found;
        ASSERT_TRUE(Find(memo, c.Piece, found));
        ExpectVerdict(found, c);
        EXPECT_FALSE(Find(memo, c.Piece + "x", found));
        if (!c.Piece.empty()) {
            EXPECT_FALSE(Find(memo, c.Piece.substr(1), found));
        }
    }
    // A piece remembered again keeps the verdict it was first remembered with (its entry viewed in
    // the piece given, which lives as long as the verdict is looked at).
    TPieceVerdict stored;
    const TMemoCase again{"word", "other", true, false};
    ASSERT_TRUE(Remember(memo, again, stored));
    ExpectVerdict(stored, Cases()[0]);
}

/// The i-th test piece: every fifth one too long for a slot.
TMemoCase CaseFor(size_t i)
{
    std::string piece = "p" + std::to_string(i) + (i % 5 == 0 ? "-with-a-long-tail" : "");
    return {piece, i % 3 == 0 ? "_" : piece.substr(1), i % 3 == 0, i % 2 == 0};
}

TEST(SharedPieceMemoTest, ThreadsRememberingTheSameAndTheirOwnPiecesAllFindThemAll)
{
    // Each thread goes over the common pieces from another starting point and over pieces of its
    // own, remembering what it does not find, as the marking threads do.
    constexpr size_t kThreads = 4;
    constexpr size_t kCommon = 3000;
    constexpr size_t kOwn = 1000;
    TSharedPieceMemo memo(size_t{1} << 14, size_t{1} << 20);
    std::atomic<size_t> wrong = 0;
    auto learn = [&](size_t i) {
        const TMemoCase c = CaseFor(i);
        TPieceVerdict verdict;
        if (!Find(memo, c.Piece, verdict) && !Remember(memo, c, verdict))
            ++wrong;  // the memo has room for all of them
        else if (verdict.Entry != c.Entry || verdict.Contraction != c.Contraction || verdict.IsNew != c.IsNew)
            ++wrong;
    };
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (size_t k = 0; k < kCommon; ++k)
                learn((k + t * kCommon / kThreads) % kCommon);
            for (size_t k = 0; k < kOwn; ++k)
                learn(kCommon + t * kOwn + k);
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0u);
    for (size_t i = 0; i < kCommon + kThreads * kOwn; ++i) {
        const TMemoCase c = CaseFor(i);
        TPieceVerdict found;
        ASSERT_TRUE(Find(memo, c.Piece, found)) << c.Piece;
        ExpectVerdict(found, c);
    }
}

TEST(SharedPieceMemoTest, AFullTableRefusesNewPiecesAndKeepsWhatItHolds)
{
    // 64 slots hold 44 pieces, whichever threads remember them.
    constexpr size_t kThreads = 4;
    TSharedPieceMemo memo(64, 4096);
    std::vector<std::vector<size_t>> kept(kThreads);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (size_t i = t; i < 400; i += kThreads) {
                TPieceVerdict stored;
                if (Remember(memo, CaseFor(i), stored))
                    kept[t].push_back(i);
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    size_t keptCount = 0;
    for (const std::vector<size_t> &pieces : kept) {
        keptCount += pieces.size();
        for (size_t i : pieces) {
            const TMemoCase c = CaseFor(i);  // an entry found is viewed in the piece looked for
            TPieceVerdict found;
            ASSERT_TRUE(Find(memo, c.Piece, found)) << i;
            ExpectVerdict(found, c);
        }
    }
    EXPECT_EQ(keptCount, 44u);
    TPieceVerdict found;
    EXPECT_FALSE(Find(memo, "p400", found));
}

TEST(SharedPieceMemoTest, AFullArenaRefusesLongPiecesButTakesThoseThatFitASlot)
{
    TSharedPieceMemo memo(64, 48);
    TPieceVerdict stored;
    EXPECT_TRUE(Remember(memo, {"long-piece-number-one", "one", false, true}, stored));
    EXPECT_FALSE(Remember(memo, {"long-piece-number-two", "two", false, true}, stored));
    EXPECT_TRUE(Remember(memo, {"short", "short", false, true}, stored));
    TPieceVerdict found;
    ASSERT_TRUE(Find(memo, "long-piece-number-one", found));
    EXPECT_EQ(found.Entry, "one");
    EXPECT_FALSE(Find(memo, "long-piece-number-two", found));
    EXPECT_TRUE(Find(memo, "short", found));
}

}  // namespace
