#pragma once
// The page's typing aids: the completion popup ("Code Assistant") fed from the language's
// completion list, and AutoText templates expanded by Shift+Space.
#include <functional>
#include <memory>

class TCodeAutoComplete;
class TCodeCompletionProposal;
class TMyEdit;

class TTypingAids {
 public:
  // showMode shows the editor mode box's item of the page's language.
  explicit TTypingAids(std::function<void(int)> showMode);
  ~TTypingAids();

  void LoadCompletion(TMyEdit* editor);
  void SetupAutoText(TMyEdit* editor);
  // The popup's own timer opens it while typing.
  void SetCompletionTimer(bool on);
  TCodeCompletionProposal& CodeCompletion() const { return *completion_; }
  TCodeAutoComplete* AutoText() const { return autoText_.get(); }

 private:
  std::unique_ptr<TCodeCompletionProposal> completion_;
  std::unique_ptr<TCodeAutoComplete> autoText_;
  std::function<void(int)> showMode_;
};
