#pragma once
// At the start, the texts that ended runs left in recovery files are offered back, a page at a
// time, named with the time they were kept: "Да" puts the text into the page (its file opened,
// or a new page for one never saved), which the user then saves; "Нет" deletes it; "Отмена"
// keeps it for the next start. A damaged file is named and kept aside, and nothing of it is
// restored.
class TEditorPages;
class TPageRecovery;

void OfferLeftTexts(TEditorPages& pages, TPageRecovery& recovery);
