// The link's writes when the socket's buffer fills: a loopback socket never reports a full buffer,
// so a scripted socket stands in for it. Guards against a new datagram overtaking waiting ones
// (the device would apply an older control value last) and against a backlog without bound.

#include "link/ordered_datagram_writer.h"

#include <gtest/gtest.h>

namespace {

using Attempt = OrderedDatagramWriter::Attempt;
using Result = OrderedDatagramWriter::Result;

// Takes datagrams while it has room, else reports full; records what it took.
struct ScriptedSocket {
    bool full = false;
    bool broken = false;
    QList<QByteArray> taken;

    OrderedDatagramWriter::WriteOnce writer()
    {
        return [this](const QByteArray &bytes, const QHostAddress &, quint16) {
            if (broken)
                return Attempt::failed;
            if (full)
                return Attempt::full;
            taken << bytes;
            return Attempt::written;
        };
    }
};

const QHostAddress kDevice(QHostAddress::LocalHost);

} // namespace

TEST(OrderedDatagramWriter, NewDatagramsWaitBehindTheOnesAFullBufferHeldBack)
{
    ScriptedSocket socket;
    OrderedDatagramWriter writer(socket.writer());
    EXPECT_EQ(writer.send("a", kDevice, 9000), Result::written);

    socket.full = true;
    EXPECT_EQ(writer.send("b", kDevice, 9000), Result::waiting);
    socket.full = false; // room again, but the write-ready event has not come yet
    EXPECT_EQ(writer.send("c", kDevice, 9000), Result::waiting) << "c must not overtake b";
    EXPECT_EQ(socket.taken, (QList<QByteArray>{"a"}));

    EXPECT_TRUE(writer.resume());
    EXPECT_EQ(socket.taken, (QList<QByteArray>{"a", "b", "c"}));
    EXPECT_FALSE(writer.hasPending());
    EXPECT_EQ(writer.send("d", kDevice, 9000), Result::written);
}

TEST(OrderedDatagramWriter, ResumeStopsWhenTheBufferFillsAgain)
{
    ScriptedSocket socket;
    OrderedDatagramWriter writer(socket.writer());
    socket.full = true;
    for (const char *d : {"a", "b"})
        writer.send(d, kDevice, 9000);
    EXPECT_TRUE(writer.resume());
    EXPECT_EQ(writer.pendingCount(), 2);
    socket.full = false;
    EXPECT_TRUE(writer.resume());
    EXPECT_EQ(socket.taken, (QList<QByteArray>{"a", "b"}));
    EXPECT_EQ(writer.pendingBytes(), 0);
}

TEST(OrderedDatagramWriter, BacklogIsBoundedAndRefusesTheNewest)
{
    ScriptedSocket socket;
    OrderedDatagramWriter writer(socket.writer(), 10);
    socket.full = true;
    EXPECT_EQ(writer.send("1111", kDevice, 9000), Result::waiting);
    EXPECT_EQ(writer.send("2222", kDevice, 9000), Result::waiting);
    EXPECT_EQ(writer.send("333", kDevice, 9000), Result::dropped) << "11 bytes would pass the bound of 10";
    EXPECT_EQ(writer.send("44", kDevice, 9000), Result::waiting) << "exactly at the bound still fits";
    EXPECT_EQ(writer.pendingBytes(), 10);

    socket.full = false;
    EXPECT_TRUE(writer.resume());
    EXPECT_EQ(socket.taken, (QList<QByteArray>{"1111", "2222", "44"}));
}

TEST(OrderedDatagramWriter, WriteErrorEmptiesTheBacklog)
{
    ScriptedSocket socket;
    OrderedDatagramWriter writer(socket.writer());
    socket.full = true;
    writer.send("a", kDevice, 9000);
    socket.broken = true;
    EXPECT_FALSE(writer.resume());
    EXPECT_FALSE(writer.hasPending());
    EXPECT_EQ(writer.pendingBytes(), 0);
    EXPECT_EQ(writer.send("b", kDevice, 9000), Result::failed);
    EXPECT_FALSE(writer.hasPending());
}
