// The .NET runtime launcher of generated C# functions: started as
// "mono TarnRuntimeLauncher.exe /function:<package>.<implementation name> <inputs>". A
// function with a panel goes to the window host of the control library beside it
// ("Tarn.Controls.dll").
public static class TarnRuntimeLauncher
{
    public static int Main(string[] args)
    {
        return RyRun.RyMain.RyLauncher.Run(args, Tarn.Controls.RyWindowHost.Show);
    }
}
