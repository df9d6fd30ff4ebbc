// The .NET runtime launcher of generated C# functions: started as
// "mono TarnRuntimeLauncher.exe /function:<package>.<implementation name> <inputs>".
public static class TarnRuntimeLauncher
{
    public static int Main(string[] args)
    {
        return RyRun.RyMain.RyLauncher.Run(args);
    }
}
