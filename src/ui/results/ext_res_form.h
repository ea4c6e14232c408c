#pragma once

#include "ui/platform/base_dialog.h"

class QPushButton;
class QTableWidget;

namespace trivek {

// The detailed results: one row per topic, one cell per question (1 right, 0 wrong, blank
// unanswered), the topic labels in a narrow grid at its left whose rows line up with it.
class TExtResForm : public TBaseDialog {
  Q_OBJECT

 public:
  explicit TExtResForm(QWidget* parent);

  // Grows both grids (and the dialog) to the rows a bank of `topicCount` topics needs.
  void FitTopics(int topicCount);

  QTableWidget* LeftResStrGr;
  QTableWidget* ExtResStrGr;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;

 protected:
  void FormShow() override;
};

}  // namespace trivek
