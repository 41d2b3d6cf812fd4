#pragma once

#include <QComboBox>

namespace selvana {

// A combo box whose list opens as wide as its longest entry. The entries are measured when the
// list opens, not when they change: long lists are refilled far more often than opened.
class DropDown : public QComboBox {
    Q_OBJECT
public:
    explicit DropDown(QWidget* parent = nullptr);

    void showPopup() override;
};

} // namespace selvana
