#pragma once
// "&Rename/Properties...": the properties of the active page's file; a project file gets the
// file properties dialog, any other file the rename dialog. An untitled page is saved first.
int RunPageProperties();
