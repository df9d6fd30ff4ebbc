// The control library of the .NET launcher: the window side of a run, which the launcher
// hands a function with a panel. Generated windows have no run time here, so the window host
// says so once in the run's log and answers the exit code of a function with a window.
using System;
using RyRun.RyMain;
using RyRun.RyRTTypes;

namespace Tarn.Controls
{
    public static class RyWindowHost
    {
        public static int Show(string function)
        {
            RyApplication.Current.NoWindow(function);
            Console.Error.WriteLine("no window run time here");
            return RyLauncher.Windowed;
        }
    }
}
