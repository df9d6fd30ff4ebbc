
/*
 * %_component_name%, a %_bean_type% bean.
 * %_component_description%
 */
@%_bean_type%
public class %_component_name%Bean implements %_component_name%Remote
{
    private final RyCallMgr m_callMgr = new RyCallMgr();

    public %_component_name%Bean()
    {
    }
