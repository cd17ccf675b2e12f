// Recovery record bytes: reading either succeeds with a record whose copy name is one of
// the recovery folder's own, or raises PendraError; what was read writes and reads back
// the same.
#include "platform/error.h"
#include "platform/recovery_record.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    pendra::RecoveryRecord r;
    try {
        r = pendra::readRecoveryRecord(bytes);
    } catch (const pendra::PendraError&) {
        return 0;
    }
    if (r.copy.contains(QLatin1Char('/')) || r.copy.startsWith(QLatin1Char('.')))
        std::abort();
    // What was read is written so that it reads back: an error here aborts too.
    const pendra::RecoveryRecord back = pendra::readRecoveryRecord(pendra::writeRecoveryRecord(r));
    if (back.fileName != r.fileName || back.kind != r.kind || back.time != r.time || back.pid != r.pid ||
        back.copy != r.copy || back.copySize != r.copySize || back.copySha256 != r.copySha256)
        std::abort();
    return 0;
}
