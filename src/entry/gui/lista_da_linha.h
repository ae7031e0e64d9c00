#pragma once

#include <QComboBox>

// A pick-only list of a title line. Dropped down it turns to a fixed-pitch
// font and widens to its longest item, so codes and texts line up; entering
// it is reported, since entering a list refreshes the line.
class ListaDaLinha : public QComboBox {
    Q_OBJECT

public:
    explicit ListaDaLinha(QWidget *parent = nullptr);

    void showPopup() override;
    // Back to the font of the closed list.
    void fonteNormal();

signals:
    void entrou();

protected:
    void focusInEvent(QFocusEvent *evento) override;
};
