#pragma once
// The viewer's resource module "padscope": strings, dialog templates, the frame's menu and
// accelerators; icons and bitmaps under ":/padscope".

struct ResourceModule;

const ResourceModule& ViewerResourceModule();
