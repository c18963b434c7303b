// The typed archive stream: values and objects (colours, paths, images). What reads must archive again, and
// archiving what that reads gives the same bytes.
#include "FuzzTarget.h"
#include "FuzzValues.h"

#include "platform/ArchiveStream.h"

using namespace platform;

VELONMAR_FUZZ_TARGET(archive_stream) {
    PlistValue value;
    if (unarchiveValue(data, &value, nullptr)) {
        PlistData written;
        fuzz::check(archivedDataWithValue(value, &written, nullptr), "a value that was read archives");
        PlistValue back;
        fuzz::check(unarchiveValue(written, &back, nullptr), "an archived value reads back");
        fuzz::check(fuzz::sameValue(value, back), "an archived value reads back the same");
    }

    Ref<Object> object;
    if (unarchiveObject(data, &object, nullptr)) {
        PlistData first, second;
        fuzz::check(archivedDataWithObject(object.get(), &first, nullptr),
                    "an object that was read archives");
        Ref<Object> back;
        fuzz::check(unarchiveObject(first, &back, nullptr), "an archived object reads back");
        fuzz::check(archivedDataWithObject(back.get(), &second, nullptr), "an object read back archives");
        fuzz::check(first == second, "archiving an object read back gives the same bytes");
    }
}
