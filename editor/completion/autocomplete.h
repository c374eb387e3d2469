#pragma once
// Code templates: the word left of the caret, run through the editor command ecAutoCompletion,
// is replaced by the template of that name, indented to the word's column, with the caret at
// the template's "|" mark.
#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

#include "editor/buffer/types.h"
#include "editor/keys/commandtable.h"

class TCustomCodeEdit;

class TCustomCodeAutoComplete : public QObject {
  Q_OBJECT

 public:
  explicit TCustomCodeAutoComplete(QObject* owner = nullptr);
  ~TCustomCodeAutoComplete() override;

  // The template source: section form ("[name | comment]" headers) when line 0 starts with
  // "[", else line form (name lines, "=" body lines).
  const std::vector<std::string>& AutoCompleteList() const { return autoCompleteList_; }
  virtual void SetAutoCompleteList(std::vector<std::string> list);

  TCustomCodeEdit* Editor() const { return editor_; }
  void SetEditor(TCustomCodeEdit* editor);
  bool BindEditor(TCustomCodeEdit* editor);
  void UnbindEditor(TCustomCodeEdit* editor);
  int BoundEditorCount() const { return static_cast<int>(boundEditors_.size()); }

  std::string EndOfTokenChr = "()[]{}.";
  bool CaseSensitive = false;

  virtual void ExpandAtCaret(TCustomCodeEdit* editor);
  virtual void ExpandTemplate(const std::string& token, TCustomCodeEdit* editor);
  virtual void ParseTemplates();
  bool TemplatesParsed() const { return templatesParsed_; }

  const std::vector<std::string>& TemplateNames() const { return names_; }
  const std::vector<std::string>& TemplateComments() const { return comments_; }
  // Lines joined with CR LF.
  const std::vector<std::string>& TemplateBodies() const { return bodies_; }

 private:
  void HandleAutoCompletionCommand(TCustomCodeEdit* sender, bool afterProcessing, bool& handled,
                                   TCodeEditorCommand& command, char& aChar, const void* data,
                                   void* handlerData);
  void ForgetEditor(QObject* editor);
  int FindTemplate(const std::string& token) const;

  std::vector<std::string> autoCompleteList_;
  std::vector<std::string> names_, comments_, bodies_;
  QPointer<TCustomCodeEdit> editor_;
  std::vector<TCustomCodeEdit*> boundEditors_;
  bool templatesParsed_ = false;
};

class TCodeAutoComplete : public TCustomCodeAutoComplete {
  Q_OBJECT

 public:
  using TCustomCodeAutoComplete::TCustomCodeAutoComplete;
};
