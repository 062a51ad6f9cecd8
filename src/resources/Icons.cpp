#include "resources/Icons.h"

#include "resources/ResourceIds.h"

#include <QString>

#include <initializer_list>

// The compiled resources live in a static library, whose unreferenced objects the linker drops;
// initialising them explicitly keeps them in.
static void initQuorvaneResources() {
    Q_INIT_RESOURCE(quorvane);
}

namespace res {
namespace {

// Each picture is drawn at a few sizes; Qt picks the nearest and scales.
struct Picture {
    uint16_t id;
    const char* name;
    std::initializer_list<int> sizes;
};

const Picture kPictures[] = {
    {IDI_QUORVANE, "quorvane", {16, 32, 64}},
    {IDB_FOLDER, "folder", {16, 32}},
    {IDB_NOTE, "note", {16, 32}},
};

} // namespace

QIcon loadIcon(uint16_t id) {
    for (const Picture& picture : kPictures) {
        if (picture.id != id)
            continue;
        initQuorvaneResources();
        QIcon icon;
        for (int size : picture.sizes)
            icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(picture.name).arg(size),
                         QSize(size, size));
        return icon;
    }
    return {};
}

} // namespace res
