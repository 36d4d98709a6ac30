// libFuzzer entry: every input is the head of a preset slot or a downloaded preset file. The checks
// never fail on bytes; a crash, a sanitizer report or a name that is not the stored field is a finding.

#include "fuzz_check.h"

#include "assets/preset_file.h"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes = fuzz::bytes(data, size);
    require(preset_file::isPreset(bytes) == (bytes.size() >= 4 && bytes.first(4) == QByteArrayView("PRST")));

    const QString name = preset_file::name(bytes);
    require(name.size() <= preset_file::kNameBytes && !name.contains(QChar(0)));
    if (bytes.size() <= preset_file::kNameOffset) {
        require(name.isEmpty());
        return 0;
    }
    // The name is the field's bytes up to the first zero, one character each.
    const QByteArrayView field = bytes.sliced(preset_file::kNameOffset);
    require(name.toLatin1() == field.first(name.size()));
    require(name.size() == std::min<qsizetype>(preset_file::kNameBytes, field.size()) || field[name.size()] == '\0');
    return 0;
}
