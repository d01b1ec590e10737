#pragma once
// The applet's resource module, registered under its file name "bc.cpl".

struct ResourceModule;

const ResourceModule& AppletResourceModule();
