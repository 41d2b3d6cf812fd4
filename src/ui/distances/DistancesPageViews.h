#pragma once

class QWidget;

namespace selvana {

class Form;

// The pages of the distances window, each built from control names on its page widget.
void buildDistancesPage(Form& model, QWidget* page);
void buildHakPage(Form& model, QWidget* page);
void buildPerDiemPage(Form& model, QWidget* page);
void buildTablesPage(Form& model, QWidget* page);

} // namespace selvana
