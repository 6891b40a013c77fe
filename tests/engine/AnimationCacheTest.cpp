/*
 * Checks how animations move between the archive on disk and memory: reading the index, caching
 * whole animations, streaming single frames for a sprite, counting binds, and refusing bad ids and
 * damaged files. A test writes its own files through test::WriteArchive, which also resets the
 * cache, then drives the cache directly or through a TSprite. Cache state is shared by the whole
 * process, so what a call prints or returns depends on the calls before it. The first lookup
 * builds the index table and prints its lines. Damaged files end the program with exit code 3, so
 * those cases run in a child process.
 */
#include "engine/AnimationCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Blitter.h"
#include "engine/Sprite.h"
#include "tests/engine/ArchiveFixture.h"

namespace {

// The inherited TearDown resets the cache, so an animation that one test leaves cached or bound
// does not reach the next.
class AnimationCacheTest : public test::ArchiveTest {};

// A looping two-frame animation: frame 0 red, frame 1 changes only its first row to green.
TArchiveAnimation TwoFrames() {
    // Both frames start out solid red and last 2 and 3 ticks. The loop below repaints pixels 0 to
    // 3 of frame 1, which is its whole first row, so the two frames differ in exactly one run of
    // four pixels.
    TArchiveAnimation a = test::Solid(4, 3, {0xFFFF0000u, 0xFFFF0000u}, {2, 3}, 1, 0);
    for (int x = 0; x < 4; ++x) a.frames[1][x] = 0xFF00FF00u;
    a.hotX = 1;
    a.hotY = 2;
    return a;
}

// The archive is not opened here: the index alone has to answer these lookups. An id without
// frames still gets a record, so a null result is not how a caller learns that an animation is
// empty; frameCount is.
TEST_F(AnimationCacheTest, IndexRecordsWithAndWithoutFrames) {
    // Id 5 has no frames and id 6 follows it: the record without frames takes only 7 words.
    test::WriteArchive({{6, TwoFrames()}});
    // The first lookup builds the table and prints, so the capture has to start before it.
    // Position 0 in the check below means that nothing is printed ahead of the start line.
    testing::internal::CaptureStdout();
    const TAnimInfo* empty = GetAnimInfo(5);
    const std::string lines = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lines.find("[------------------------------------ANIMINFO Init Start] {"), 0u) << lines;
    EXPECT_NE(lines.find("[------------------------------------ANIMINFO Init End] {"), std::string::npos);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->frameCount, 0);
    EXPECT_EQ(empty->state, kAnimInPak);
    const TAnimInfo* info = GetAnimInfo(6);
    EXPECT_EQ(info->frameCount, 2);
    EXPECT_EQ(info->width, 4);
    EXPECT_EQ(info->height, 3);
    EXPECT_EQ(info->hotX, 1);
    EXPECT_EQ(info->hotY, 2);
    EXPECT_EQ(info->loop, 1);
    EXPECT_EQ(info->loopFrom, 0);
    EXPECT_EQ(info->durations[0], 2);
    EXPECT_EQ(info->durations[1], 3);
    // No other id has frames, so the archive begins with this animation's first piece and the
    // second follows it without a gap.
    EXPECT_EQ(info->pieces[0]->archiveOffset, 0);
    EXPECT_EQ(info->pieces[1]->archiveOffset, info->pieces[0]->byteSize);
    EXPECT_EQ(info->state, kAnimInPak);
}

// Follows one animation through its life: cached, cached again, bound twice, kept while two binds
// remain, then returned to the archive once a single bind is left.
TEST_F(AnimationCacheTest, CachingReadsEveryPieceAndUncachingReturnsThemToTheArchive) {
    test::WriteArchive({{6, TwoFrames()}});
    OpenAnimationPak();
    testing::internal::CaptureStdout();
    CacheAnimationData(6);
    std::string lines = testing::internal::GetCapturedStdout();
    // Its own line comes before the table build's.
    EXPECT_EQ(lines.find("CacheAnimationData(6)\n[------------------------------------ANIMINFO Init Start]"), 0u)
        << lines;
    // This pointer is used for the rest of the test, through caching and uncaching, so the record
    // must stay at the same place while its state changes.
    const TAnimInfo* info = GetAnimInfo(6);
    EXPECT_EQ(info->state, kAnimCached);
    EXPECT_EQ(IsAnimationCached(6), 1);
    EXPECT_EQ(info->pieces[0]->state, kPieceLoaded);
    // Frame 1 is stored as its difference from frame 0: one run from pixel 0. Run lengths count
    // bytes, so the four changed pixels of the first row give 4 * 4 = 16.
    ASSERT_EQ(info->pieces[1]->runCount, 1);
    EXPECT_EQ(info->pieces[1]->runOffsets[0], 0);
    EXPECT_EQ(info->pieces[1]->runLengths[0], 16);
    EXPECT_EQ(info->pieces[1]->pixelData[0], 0xFF00FF00u);
    ASSERT_NE(info->pieces[1]->rowTables, nullptr);
    EXPECT_EQ(info->pieces[1]->rowTables->GetLineTypes()[0], kLineSpan);
    // Row tables describe the composed picture and not the difference: row 0 is opaque over its
    // full width, so it is one span of 16 bytes.
    EXPECT_EQ(info->pieces[1]->rowTables->GetLengths()[0], 16);

    // Caching again prints the call's own line and nothing else, which shows that the index table
    // is built once and kept.
    testing::internal::CaptureStdout();
    CacheAnimationData(6);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CacheAnimationData(6)\n");

    // Two binds keep it cached; with one it goes back to the archive, row tables and all.
    AddAnimationBind(6);
    // With the count at 2, the uncache call that follows must leave everything loaded. Removing
    // one bind then brings the count to 1, the number in the printed line.
    AddAnimationBind(6);
    UncacheAnimationData(6);
    EXPECT_EQ(info->state, kAnimCached);
    testing::internal::CaptureStdout();
    RemoveAnimationBind(6);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Animation 6 unbinded [1]\n");
    testing::internal::CaptureStdout();
    UncacheAnimationData(6);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "UncacheAnimationData(6)\n");
    EXPECT_EQ(info->state, kAnimInPak);
    EXPECT_EQ(info->pieces[0]->state, kPieceNotLoaded);
    // The row-table record itself stays after uncaching and only its arrays are gone. Code that
    // draws from it has to test the arrays, not just the record pointer.
    EXPECT_EQ(info->pieces[1]->rowTables->GetLineTypes(), nullptr);
    // The last bind of a cached animation leaves it alone; of nothing, writes no line.
    RemoveAnimationBind(6);
    testing::internal::CaptureStdout();
    // The count is already 0 here, so a further removal must neither print nor act. The second
    // call does the same with an id far past the table.
    RemoveAnimationBind(6);
    RemoveAnimationBind(2147483647);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// One sprite can stream an animation from the archive, but a second one makes the cache load it
// whole. Both sprites then count as binds on the cached data.
TEST_F(AnimationCacheTest, SecondSpriteOnAStreamedAnimationCachesIt) {
    test::WriteArchive({{6, TwoFrames()}});
    OpenAnimationPak();
    // Builds the index table ahead of the capture, so that its start and end lines do not mix with
    // the output of Bind, which is expected to be empty.
    GetAnimInfo(6);
    TSprite first, second;
    testing::internal::CaptureStdout();
    first.Bind(6, 1, nullptr, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const TAnimInfo* info = GetAnimInfo(6);
    // Streaming: bound once, still in the archive, only the shown frame's row tables kept.
    EXPECT_EQ(info->state, kAnimInPak);
    EXPECT_EQ(info->bindCount, 1);
    EXPECT_EQ(info->pieces[0]->state, kPieceNotLoaded);
    EXPECT_NE(info->pieces[0]->rowTableCopy, nullptr);
    EXPECT_EQ(first.GetSurface()->pixels[0], 0xFFFF0000u);

    testing::internal::CaptureStdout();
    second.Bind(6, 0, nullptr, 0);
    // The order of these lines is part of the check: the refusal with one bind held, the notice,
    // then the ordinary caching call.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Animation 6 can't be used [1]\n>>>> AutoCaching animation 6\nCacheAnimationData(6)\n");
    EXPECT_EQ(info->state, kAnimCached);
    EXPECT_EQ(info->bindCount, 2);

    testing::internal::CaptureStdout();
    first.Release();
    second.Release();
    // Each release prints the count that is left. Reaching 0 does not uncache: data that was
    // cached stays loaded until something uncaches it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Animation 6 unbinded [1]\nAnimation 6 unbinded [0]\n");
    EXPECT_EQ(info->state, kAnimCached);
}

// Contrasts with the cached case: a streamed animation keeps row tables just for the frame on
// show, and these go when its last bind does.
TEST_F(AnimationCacheTest, LastBindOfAStreamedAnimationFreesItsRowTables) {
    test::WriteArchive({{6, TwoFrames()}});
    OpenAnimationPak();
    {
        // The inner scope matters: the sprite's destructor gives up the bind, and the checks after
        // the brace look at what that leaves behind.
        TSprite sprite;
        sprite.Bind(6, 1, nullptr, 0);
        EXPECT_NE(GetAnimInfo(6)->pieces[0]->rowTableCopy, nullptr);
    }
    EXPECT_EQ(GetAnimInfo(6)->pieces[0]->rowTableCopy, nullptr);
    EXPECT_EQ(GetAnimInfo(6)->bindCount, 0);
}

// The half-transparent frame has no row tables in the archive. Its piece has a record for them
// while it is unloaded and loses it on loading, so a null record after caching means that there
// are no tables to draw by.
TEST_F(AnimationCacheTest, PiecesWithoutRowTablesLoseTheirRecord) {
    TArchiveAnimation blended = test::Solid(2, 2, {0x80FFFFFFu}, {1});
    test::WriteArchive({{7, blended}});
    OpenAnimationPak();
    EXPECT_NE(GetAnimInfo(7)->pieces[0]->rowTables, nullptr);
    CacheAnimationData(7);
    EXPECT_EQ(GetAnimInfo(7)->pieces[0]->rowTables, nullptr);
}

TEST_F(AnimationCacheTest, IdsOutOfRangeAreRefused) {
    test::WriteArchive({});
    OpenAnimationPak();
    // Covers one below the first id, the first id past the end and the largest int32. The calls
    // without a check pass by returning at all; they have no result to compare.
    for (int32_t id : {-1, kAnimationCount, 2147483647}) {
        EXPECT_EQ(GetAnimInfo(id), nullptr) << id;
        EXPECT_EQ(CanUseAnimation(id), 0) << id;
        EXPECT_EQ(IsAnimationCached(id), 0) << id;
        CacheAnimationData(id);
        UncacheAnimationData(id);
        AddAnimationBind(id);
        RemoveAnimationBind(id);
        StreamAnimationFrame(id, 0);
        ReleaseStreamedFrame(id);
        UnloadAnimationFrames(id, 1);
        // A new sprite for each id, so the refused Bind must leave an unbound sprite behind, which
        // is then destroyed in that state.
        TSprite sprite;
        EXPECT_EQ(sprite.Bind(id, 1, nullptr, 0), 0) << id;
        EXPECT_EQ(sprite.IsBound(), 0) << id;
    }
}

// One bind does not stop an animation from being uncached, so a sprite can lose its data while it
// is on show. The sprite must survive this and go on by streaming.
TEST_F(AnimationCacheTest, UncachingUnderABoundSpriteStreamsItsNextFrame) {
    test::WriteArchive({{6, TwoFrames()}});
    OpenAnimationPak();
    CacheAnimationData(6);
    TSprite sprite;
    sprite.Bind(6, 1, nullptr, 0);
    testing::internal::CaptureStdout();
    UncacheAnimationData(6);
    testing::internal::GetCapturedStdout();
    const TAnimInfo* info = GetAnimInfo(6);
    ASSERT_EQ(info->state, kAnimInPak);
    // Uncaching leaves the count alone: the sprite still holds its bind although the data has
    // gone.
    EXPECT_EQ(info->bindCount, 1);

    const int32_t rect[4] = {0, 0, 4, 3};
    std::vector<uint32_t> picture(12, 0);
    auto draw = [&] {
        std::fill(picture.begin(), picture.end(), 0u);
        // Drawing at the hot spot (1, 2) puts the top-left pixel at (0, 0), so the 4 x 3 frame
        // fills the picture exactly and picture[i] is pixel i of the frame.
        BlitEntry(TBlitParams{sprite.GetSurface(), 1, 2, rect, picture.data(), kDrawPicture, 6});
    };
    // The frame on show kept its row-table record, now without arrays: it is not drawn.
    testing::internal::CaptureStdout();
    draw();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "pLineType == NULL");
    EXPECT_EQ(picture, std::vector<uint32_t>(12, 0u));

    // Its next frame is streamed: drawn with that frame's row tables over the composed picture,
    // and only those row tables stay in memory.
    sprite.Tick();
    // Frame 0 lasts 2 ticks, so the second Tick is the one that moves to frame 1, and it returns 1
    // for the change.
    EXPECT_EQ(sprite.Tick(), 1);
    EXPECT_EQ(info->state, kAnimInPak);
    EXPECT_EQ(info->pieces[1]->state, kPieceNotLoaded);
    EXPECT_NE(info->pieces[1]->rowTableCopy, nullptr);
    EXPECT_EQ(info->pieces[0]->rowTableCopy, nullptr);
    testing::internal::CaptureStdout();
    draw();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Pixels 0 and 3 are the ends of the green row from frame 1. Pixels 4 and 11 lie in the rows
    // that frame 1 does not store, so their red must come from the picture composed earlier.
    EXPECT_EQ(picture[0], 0xFF00FF00u);
    EXPECT_EQ(picture[3], 0xFF00FF00u);
    EXPECT_EQ(picture[4], 0xFFFF0000u);
    EXPECT_EQ(picture[11], 0xFFFF0000u);
}

// Broken data files end the program naming the file (run in a child process).
class AnimationCacheDeathTest : public test::ArchiveTest {};

TEST_F(AnimationCacheDeathTest, MissingOrShortFilesAreFatalAndNameTheFile) {
    // In this style the child starts the test program again and runs this test up to the statement
    // under check. The file setup before it is therefore repeated in the child and has to give the
    // same files each time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        int cut;                 // bytes cut from the end of the file, -1 removes it
        bool index;              // which file
        const char* expected;    // in the message
    };
    const Case cases[] = {
        {"missing index", -1, true, "animinfo.inf"},
        {"short index", 4, true, "animinfo.inf"},
        {"missing archive", -1, false, "trd.pak"},
        {"short archive", 4, false, "trd.pak"},
    };
    for (const Case& c : cases) {
        // Nothing but id 2061 has frames, so cutting 4 bytes from the archive takes the last word
        // of its last piece, which CacheAnimationData needs.
        test::WriteArchive({{2061, TwoFrames()}});
        const std::string path = test::DataFolder() + (c.index ? "/animinfo.inf" : "/trd.pak");
        if (c.cut < 0) {
            remove(path.c_str());
        } else {
            std::string bytes = test::ReadFile(path);
            test::WriteFile(path, bytes.substr(0, bytes.size() - c.cut));
        }
        EXPECT_EXIT(
            {
                OpenAnimationPak();
                CacheAnimationData(2061);
            },
            testing::ExitedWithCode(3), c.expected)
            << c.name;
    }
}

TEST_F(AnimationCacheDeathTest, APieceWhoseRunsLeaveThePictureIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test::WriteArchive({{3, TwoFrames()}});
    // Frame 1's one run starts at pixel 0; move it past the picture's 12 pixels.
    std::string pak = test::ReadFile(test::DataFolder() + "/trd.pak");
    // Frame 0's piece takes 26 words: 3 at its head, one run's offset and length, 12 pixels and 9
    // words of row tables. Frame 1 thus starts at byte 104, and its run offset lies 12 bytes
    // further, after its own 3 head words.
    const size_t frame1 = 4 * (3 + 2 + 12 + 9);
    std::string offset;
    // The start, pixel 10, is still inside the picture; it is the end, 10 + 4 = 14, that passes
    // 12. A check of the start alone would let this through.
    TArchiveEncoder::Put(offset, 10);
    pak.replace(frame1 + 12, 4, offset);
    test::WriteFile(test::DataFolder() + "/trd.pak", pak);
    EXPECT_EXIT(
        {
            OpenAnimationPak();
            CacheAnimationData(3);
        },
        testing::ExitedWithCode(3), "trd.pak\" is damaged");
}

TEST_F(AnimationCacheDeathTest, ASpanRowThatLeavesItsRowIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Frame 0 of the 4 x 3 picture: 3 + 1 + 1 + 12 words, then the line types, the span starts
    // and the span lengths of its three rows; row 0 is one span of 4 pixels (16 bytes) from 0.
    const size_t types = 4 * 17, starts = types + 4 * 3, lengths = starts + 4 * 3;
    struct Case {
        const char* name;
        int32_t type, start, length;
        bool fatal;
    };
    // Starts count pixels and lengths count bytes: start 1 with 16 bytes ends at pixel 5 of 4.
    // Adding 16 to 0x7FFFFFF0 no longer fits an int32, so the bounds test must not rely on such a
    // sum. The last two cases load because a row's type decides whether its span is looked at.
    const Case cases[] = {
        {"starts left of the row", kLineSpan, -1, 16, true},
        {"ends past the row", kLineSpan, 1, 16, true},
        {"starts far past the row", kLineSpan, 0x7FFFFFF0, 16, true},
        {"negative length", kLineSpan, 0, -4, true},
        {"length not in whole pixels", kLineSpan, 0, 6, true},
        {"exactly the row", kLineSpan, 0, 16, false},
        {"an empty row's span is not read", kLineEmpty, -5, -7, false},
        {"a keyed row's span is not read", kLineKeyed, 0x7FFFFFF0, 3, false},
    };
    for (const Case& c : cases) {
        test::WriteArchive({{3, TwoFrames()}});
        std::string pak = test::ReadFile(test::DataFolder() + "/trd.pak");
        std::string word;
        TArchiveEncoder::Put(word, c.type);
        pak.replace(types, 4, word);
        // Put appends, so without clearing, the next replace would insert 8 bytes for 4 and shift
        // everything behind it.
        word.clear();
        TArchiveEncoder::Put(word, c.start);
        pak.replace(starts, 4, word);
        word.clear();
        TArchiveEncoder::Put(word, c.length);
        pak.replace(lengths, 4, word);
        test::WriteFile(test::DataFolder() + "/trd.pak", pak);
        if (c.fatal) {
            EXPECT_EXIT(
                {
                    OpenAnimationPak();
                    CacheAnimationData(3);
                },
                testing::ExitedWithCode(3), "trd.pak\" is damaged")
                << c.name;
            continue;
        }
        OpenAnimationPak();
        testing::internal::CaptureStdout();
        CacheAnimationData(3);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(GetAnimInfo(3)->state, kAnimCached) << c.name;
        // WriteArchive resets the cache only after it has written its files, so the cache built on
        // the old files is dropped here, before the next case overwrites them.
        ResetAnimationCache();
    }
}

}  // namespace

// Frame durations whose sum leaves an int32 would overflow every sprite's total duration.
TEST_F(AnimationCacheDeathTest, DurationsThatCannotBeSummedAreFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case { const char* name; std::vector<int32_t> durations; bool fatal; int32_t total; };
    // Three frames of 1 << 30 already leave the range at the second addition, since 2^30 + 2^30 is
    // 2^31. Negative durations are accepted as long as the total fits.
    const Case kCases[] = {
        {"the largest total", {INT32_MAX - 1, 1}, false, INT32_MAX},
        {"one frame of the largest duration", {INT32_MAX}, false, INT32_MAX},
        {"negative frames that still sum", {-5, 3}, false, -2},
        {"one past the largest total", {INT32_MAX, 1}, true, 0},
        {"three large frames", {1 << 30, 1 << 30, 1 << 30}, true, 0},
        {"below the smallest total", {INT32_MIN, -1}, true, 0},
    };
    for (const Case& c : kCases) {
        // One colour for each duration, so the animation has as many frames as durations.
        std::vector<uint32_t> colours(c.durations.size(), 0xFF102030u);
        test::WriteArchive({{2061, test::Solid(2, 2, colours, c.durations)}});
        if (c.fatal) {
            EXPECT_EXIT(
                {
                    OpenAnimationPak();
                    GetAnimInfo(2061);
                },
                testing::ExitedWithCode(3), "animinfo.inf\" is damaged")
                << c.name;
            continue;
        }
        OpenAnimationPak();
        {
            // The sprite lives in its own scope so that it gives up its bind before the cache is
            // reset.
            TSprite sprite(2061, 0, nullptr, 0);
            EXPECT_EQ(sprite.GetTotalDuration(), c.total) << c.name;
        }
        ResetAnimationCache();
    }
}

namespace {

// Moves every piece of "trd.pak" `shift` bytes further into the file and the index with it.
void ShiftArchivePieces(int shift) {
    // Expects files fresh from WriteArchive and a shift of 0 or more, since the shift is also used
    // as the number of bytes to put in front.
    const std::string folder = test::DataFolder();
    std::string index = test::ReadFile(folder + "/animinfo.inf");
    // Reads a little-endian word. The bytes go through uint8_t so that values of 0x80 and above
    // are not sign-extended, and the top byte is shifted as unsigned.
    auto word = [&](size_t at) {
        return static_cast<int32_t>(static_cast<uint8_t>(index[at]) | static_cast<uint8_t>(index[at + 1]) << 8 |
                                    static_cast<uint8_t>(index[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(index[at + 3])) << 24);
    };
    size_t at = 0;
    for (int id = 0; id < kAnimationCount; ++id) {
        const int32_t n = word(at);
        for (int32_t f = 0; f < n; ++f) {
            // A record is 28 bytes, then n durations, then a pair of words for each frame whose
            // first word is the archive offset. For frame 1 of 2 that is 28 + 8 + 8 = 44 bytes
            // into the record.
            const size_t place = at + 28 + 4 * static_cast<size_t>(n) + 8 * static_cast<size_t>(f);
            const int32_t moved = word(place) + shift;
            for (int b = 0; b < 4; ++b) index[place + b] = static_cast<char>(moved >> (8 * b));
        }
        // Records vary in length, so each one has to be stepped over by its own frame count: 28
        // bytes without frames, 52 with two.
        at += 28 + 12 * static_cast<size_t>(n);
    }
    test::WriteFile(folder + "/animinfo.inf", index);
    test::WriteFile(folder + "/trd.pak", std::string(static_cast<size_t>(shift), '\0') + test::ReadFile(folder + "/trd.pak"));
    ResetAnimationCache();
}

// What a sprite shows of each frame of an animation.
std::vector<std::vector<uint32_t>> ShownFrames(int32_t id) {
    // Works for cached and streamed animations alike, as it sees the frames through a sprite. The
    // sprite gives up its bind on return.
    std::vector<std::vector<uint32_t>> frames;
    TSprite sprite;
    sprite.Bind(id, 1, nullptr, 0);
    const TAnimInfo* info = GetAnimInfo(id);
    for (int32_t f = 0; f < info->frameCount; ++f) {
        sprite.Seek(f);
        const TSurface* s = sprite.GetSurface();
        // The pixels are copied out before the next Seek, so every entry keeps its own frame
        // whatever happens to the surface afterwards.
        frames.emplace_back(s->pixels, s->pixels + static_cast<size_t>(s->width) * s->height);
    }
    return frames;
}

}  // namespace

// Pieces are used in place in the archive's view where they lie on a word boundary and read into
// blocks of their own where they do not; either way a cached animation survives the archive being
// closed and opened again, and shows the same frames.
TEST_F(AnimationCacheTest, CachedPiecesOutliveTheArchiveWhereverThePiecesLie) {
    struct Case { const char* name; int shift; bool inPlace; };
    // Frame 1 starts 104 bytes after frame 0, so a shift of 4 gives offsets 4 and 108, both whole
    // words, while a shift of 2 gives 2 and 106, neither of them.
    const Case kCases[] = {
        {"pieces on word boundaries", 0, true},
        {"pieces a word further on", 4, true},
        {"pieces off word boundaries", 2, false},
    };
    testing::internal::CaptureStdout();
    std::vector<std::vector<uint32_t>> expected;
    for (const Case& c : kCases) {
        test::WriteArchive({{6, TwoFrames()}});
        if (c.shift != 0) ShiftArchivePieces(c.shift);
        OpenAnimationPak();
        CacheAnimationData(6);
        const TAnimInfo* info = GetAnimInfo(6);
        ASSERT_EQ(info->state, kAnimCached) << c.name;
        for (int32_t f = 0; f < info->frameCount; ++f)
            EXPECT_EQ(info->pieces[f]->ownsBlock, !c.inPlace) << c.name << " frame " << f;
        // Closing, reopening and closing again leaves no archive open when the frames are shown,
        // so they have to come from what the cache kept.
        CloseAnimationPak();
        OpenAnimationPak();
        CloseAnimationPak();
        const std::vector<std::vector<uint32_t>> shown = ShownFrames(6);
        ASSERT_EQ(shown.size(), 2u) << c.name;
        EXPECT_EQ(shown[1][0], 0xFF00FF00u) << c.name;
        EXPECT_EQ(shown[1][4], 0xFFFF0000u) << c.name;
        // The first case sets the reference, and the later ones must show the same pixels wherever
        // their pieces lay.
        if (expected.empty()) expected = shown;
        EXPECT_EQ(shown, expected) << c.name;
        ResetAnimationCache();
    }
    testing::internal::GetCapturedStdout();
}
