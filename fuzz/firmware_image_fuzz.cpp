// libFuzzer entry: the first eight bytes of an input are the file length the caller reports (any
// value, negative included), the rest is the head of the file that was read. A crash, a sanitizer
// report or an image accepted without its header is a finding.

#include "fuzz_check.h"

#include "firmware/firmware_image.h"

#include <QtEndian>

using fuzz::require;

namespace {

void check(QByteArrayView head, qint64 fileLength)
{
    const bool accepted = firmware_image::hasFirmwareImageHeader(head, fileLength);
    const bool expected = fileLength >= firmware_image::kHeaderBytes && head.size() >= 4 &&
                          quint8(head[0]) == 0x3D && quint8(head[1]) == 0xB8 && quint8(head[2]) == 0xF3 &&
                          quint8(head[3]) == 0x96;
    require(accepted == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input = fuzz::bytes(data, size);
    check(input, input.size()); // the whole file in memory
    if (input.size() < 8)
        return 0;
    check(input.sliced(8), qFromLittleEndian<qint64>(input.data()));
    return 0;
}
