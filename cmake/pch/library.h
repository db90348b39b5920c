// The headers that most of a library's sources include, precompiled once per target when
// QUILL_PCH is on. The Gui and Widgets parts only for targets that see those headers.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#if __has_include(<QColor>)
#include <QColor>
#include <QFont>
#include <QImage>
#endif

#if __has_include(<QWidget>)
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#endif
