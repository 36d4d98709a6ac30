// libFuzzer entry: every input is a datagram as the link receives it. Messages are decoded both as
// a view (every argument read) and into owned values, with either blob layout; bundles are walked
// element by element, nested ones included. A crash, a sanitizer report or a broken invariant
// below is a finding.

#include "link/osc_bundle.h"
#include "link/osc_reader.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

volatile unsigned g_sum = 0; // keeps the reads of every argument's bytes

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool inside(std::string_view v, std::span<const char> data)
{
    return v.empty() || (v.data() >= data.data() && v.data() + v.size() <= data.data() + data.size());
}

void decodeMessage(std::span<const char> data)
{
    for (auto blobs : {osc::BlobPadding::padded, osc::BlobPadding::unpadded}) {
        osc::OscMessageView view;
        osc::DecodeFailure failure;
        const bool parsed = view.parse(data, &failure, blobs);
        OscMessage owned;
        QString error;
        require(osc::decodeMessage(data, owned, &error, blobs) == parsed);
        if (!parsed) {
            require(failure.error != osc::DecodeError::none && error == failure.text());
            continue;
        }
        require(inside(view.address(), data) && inside(view.tags(), data));
        qsizetype count = 0;
        unsigned sum = 0;
        view.forEachArg([&](const osc::OscArgView &a) {
            ++count;
            require(inside(a.bytes, data));
            require(a.tag != 's' || osc::isValidUtf8(a.bytes) || a.toValue().toString().size() == qsizetype(a.bytes.size()));
            for (char c : a.bytes)
                sum += static_cast<unsigned char>(c);
        });
        require(count == view.argCount() && owned.args.size() == count);
        g_sum = sum;
    }
}

void decodeDatagram(std::span<const char> data, int depth)
{
    if (!osc::isBundle(data)) {
        decodeMessage(data);
        return;
    }
    osc::forEachBundleElement(data, [&](std::span<const char> element) {
        require(!element.empty() && inside({element.data(), element.size()}, data));
        if (depth < 8)
            decodeDatagram(element, depth + 1);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    decodeDatagram({reinterpret_cast<const char *>(data), size}, 0);
    return 0;
}
