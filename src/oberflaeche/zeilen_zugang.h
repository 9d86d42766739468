#pragma once

class QListView;
class QTreeView;

// What a screen reader gets of an item view: one item per row, named by the row's first column.
// Qt's own interfaces count every column of the model as an item, so a list shown as names only
// (a pane in its icon and list styles) offers, and on every focus move announces, items with
// empty names; and a tree's nodes offer no way to open them. Call before anything asks the view
// for its accessible interface (that interface is kept for the view's life).

// A list view over a model of any number of columns: its rows as list items.
void ListenZugangEinrichten(QListView& liste);

// A tree view: its shown rows as tree items, and on a node with children the actions "expand"
// and "collapse" (read as "Aufklappen" and "Zuklappen", keys Right and Left).
void BaumZugangEinrichten(QTreeView& baum);
