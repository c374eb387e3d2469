#pragma once
// Taking roots and mirrors out of the open project, with their tree nodes and, for a root with
// files, the files and emptied folders inside the root's folder on disk.
class TProject;
class TProjectRoot;

// True when the root may go: it is not the template root, and a root that is not a mirror
// leaves at least one other root that is neither mirror nor template.
bool CanRemoveRoot(const TProject& project, const TProjectRoot& root);

// "&Remove Root...": asks, then removes the root, its mirrors and its files. The modal result
// (mrYes when removed).
int RemoveRootAsked(TProjectRoot& root);
// "&Remove Mirror...": asks, then removes the mirror; a root that is not a mirror is refused.
int RemoveMirrorAsked(TProjectRoot& root);
