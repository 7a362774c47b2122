#include "platform/forms/ProgramIcon.h"

#include <QImage>
#include <QPixmap>

#include "platform/system/Resources.h"

QIcon ProgramIcon() {
  // The decoded image is kept, not the icon: pixmaps must not outlive the application.
  static const QImage image = [] {
    const auto bytes = resources::Find("MAINICON");
    if (!bytes) return QImage();
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()),
                            static_cast<int>(bytes->size()), "ICO");
  }();
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
