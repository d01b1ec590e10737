#pragma once
// What a list view keeps besides its Qt view: the item model, the image lists, the
// extended style. A child object of the view, found with StateOf.

#include <QObject>
#include <QStandardItemModel>

#include "platform/base/WinTypes.h"

class CImageList;
class QAbstractItemView;

namespace bcui {

class ListViewState : public QObject {
public:
    explicit ListViewState(QAbstractItemView* view);

    QAbstractItemView* view;
    QStandardItemModel model;
    CImageList* smallImages = nullptr;
    CImageList* normalImages = nullptr;
    DWORD extendedStyle = 0;
    bool reportView = true;

    static ListViewState* StateOf(QWidget* widget);
};

// Item data role holding the row's image index.
inline constexpr int ImageIndexRole = Qt::UserRole + 1;

}  // namespace bcui
