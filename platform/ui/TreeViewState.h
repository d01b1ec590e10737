#pragma once
// What a tree control keeps besides its Qt view: the item model and the image list. A child
// object of the view, found with StateOf.

#include <QObject>
#include <QStandardItemModel>

class CImageList;
class QTreeView;

namespace bcui {

class TreeViewState : public QObject {
public:
    explicit TreeViewState(QTreeView* view);

    QTreeView* view;
    QStandardItemModel model;
    CImageList* images = nullptr;

    static TreeViewState* StateOf(QWidget* widget);
};

// Item data roles of the image indexes.
inline constexpr int TreeImageRole = Qt::UserRole + 1;
inline constexpr int TreeSelectedImageRole = Qt::UserRole + 2;

}  // namespace bcui
