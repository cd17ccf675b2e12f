/*
 * Checks the little-endian reader and writer for binary data. Values are read back in the order
 * they were written, since the bytes carry no types. Other cases ask for more than the input or
 * format can hold, expect a PendraError, and check the position or size left afterwards.
 */
#include "platform/bytes.h"
#include "platform/error.h"

#include <gtest/gtest.h>

using namespace pendra;

TEST(ByteReader, ReadsLittleEndianIntegersAndStrings)
{
    ByteWriter w;
    w.writeInt8(-2);
    w.writeInt16(-300);
    w.writeInt32(-70000);
    w.writeUInt8(200);
    w.writeShortString("abc");
    ByteReader r(w.bytes());
    EXPECT_EQ(r.readInt8("a"), -2);
    EXPECT_EQ(r.readInt16("b"), -300);
    EXPECT_EQ(r.readInt32("c"), -70000);
    EXPECT_EQ(r.readUInt8("d"), 200);
    EXPECT_EQ(r.readShortString("e"), "abc");
    EXPECT_TRUE(r.atEnd());
    // -300 is 0xFED4, stored low byte first, after the single byte of the -2.
    EXPECT_EQ(w.bytes().mid(1, 2), QByteArray("\xD4\xFE", 2));
}

TEST(ByteReader, ShortReadNamesWhatAndOffset)
{
    QByteArray bytes("\x01\x02\x05xy", 5);  // a short string claiming 5 bytes with 2 left
    ByteReader r(bytes);
    r.readInt16("header");
    try {
        r.readShortString("font name");
        FAIL() << "no error";
    } catch (const PendraError& e) {
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("font name"))) << e.what();
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("オフセット 3"))) << e.what();
    }
    EXPECT_EQ(r.position(), 3u);  // the failed read consumed nothing beyond the length byte
}

TEST(ByteReader, BlockSeesOnlyItsBytesAndReportsOuterOffsets)
{
    QByteArray bytes("\x00\x00\x00\x00\xAA\xBB\xCC", 7);
    ByteReader r(bytes);
    r.skip(4, "skip");
    ByteReader block = r.readBlock(2, "block");
    EXPECT_TRUE(r.remaining() == 1);
    EXPECT_EQ(block.readUInt8("x"), 0xAA);
    // The block starts at offset 4 of the outer bytes and one byte has been read.
    EXPECT_EQ(block.absoluteOffset(), 5u);
    block.readUInt8("y");
    // The outer reader still has 0xCC, but the block must not reach it.
    EXPECT_THROW(block.readUInt8("z"), PendraError);
}

TEST(ByteReader, RequireAvailableRefusesCountsTheInputCannotHold)
{
    EXPECT_NO_THROW(requireAvailable(5, 4, 20, "items", 0));
    EXPECT_THROW(requireAvailable(6, 4, 20, "items", 0), PendraError);
    // 2000000000 × 8 does not fit in 32 bits, so the check must not depend on a 32-bit product.
    EXPECT_THROW(requireAvailable(2000000000u, 8, 20, "items", 0), PendraError);
}

TEST(ByteWriter, RefusesShortStringsOver255Bytes)
{
    ByteWriter w;
    EXPECT_NO_THROW(w.writeShortString(std::string(255, 'a')));
    EXPECT_THROW(w.writeShortString(std::string(256, 'a')), PendraError);
    // The 255 characters and their length byte; the refused string added nothing.
    EXPECT_EQ(w.size(), 256u);
}
