#include "resources/Icons.h"

#include "resources/ResourceIds.h"

// The compiled resources live in a static library, whose unreferenced objects the linker drops;
// initialising them explicitly keeps them in.
static void initQuorvaneResources() {
    Q_INIT_RESOURCE(quorvane);
}

namespace res {
namespace {

// Each icon is drawn at a few sizes; Qt picks the nearest and scales.
constexpr int kIconSizes[] = {16, 32, 64};

QIcon quorvaneIcon() {
    initQuorvaneResources();
    QIcon icon;
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/icons/quorvane-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

QIcon loadIcon(uint16_t id) {
    if (id == IDI_QUORVANE)
        return quorvaneIcon();
    return {};
}

} // namespace res
