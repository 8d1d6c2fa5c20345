#pragma once

// The single application controller. It grows with every subsystem; for now it
// holds only what the lower layers already call.
class CHmAppCore
{
public:
    CHmAppCore();
    ~CHmAppCore();
};

CHmAppCore* HM_GetCore();
