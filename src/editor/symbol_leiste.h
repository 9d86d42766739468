#pragma once

#include <QWidget>

class QToolBar;

// The strip at the top of the window that holds the tool bar: a sunken panel 31 pixels high in
// light grey, with a grip before the tool bar and one after it.
class SymbolLeiste : public QWidget {
    Q_OBJECT
public:
    static constexpr int Hoehe = 31;
    // Where the document begins below a shown strip.
    static constexpr int DokumentOben = 32;

    explicit SymbolLeiste(QWidget* parent = nullptr);

    QToolBar* hauptBar() const { return m_bar; }

    // The x range of the grips (first and last column, inclusive).
    static constexpr int ErsterGriffLinks = 4;
    int zweiterGriffLinks() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    QToolBar* m_bar = nullptr;
};

// The window's client area: the strip on top (when shown) and the document below it, filling
// the rest of the width and height.
class EditorFlaeche : public QWidget {
    Q_OBJECT
public:
    EditorFlaeche(SymbolLeiste* leiste, QWidget* dokument, QWidget* parent = nullptr);

    void setLeisteSichtbar(bool sichtbar);
    bool leisteSichtbar() const { return m_leisteSichtbar; }

protected:
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void anordnen();

    SymbolLeiste* m_leiste;
    QWidget* m_dokument;
    bool m_leisteSichtbar = true;
};
