
public %_parm_type%_%_method_name%()
{
